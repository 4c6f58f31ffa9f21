#include "engine/registries.h"

#include <strings.h>

#include "engine/word_list.h"
#include "platform/files.h"
#include "platform/image.h"

texture_map texture_registry;
datafile_map datafile_registry;

bool nocase_less::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// ---- texture ---------------------------------------------------------------

void texture::load(const std::string& file_path) {
  path = file_path;
  int w = 0, h = 0;
  handle = platform::create_texture_from_file(path, &w, &h);
  if (handle) {
    width = w;
    height = h;
  }
}

void texture::bind() const {
  if (auto* dev = platform::current_device()) dev->bind_texture(handle);
}

void texture::release() {
  if (handle) {
    if (auto* dev = platform::current_device()) dev->release_texture(handle);
    handle = 0;
  }
}

void texture::unload() {
  path.clear();
  release();
}

void texture::reload() {
  release();  // a no-op after release_textures; keeps a stray reload from leaking
  load(path);
}

// ---- datafile --------------------------------------------------------------

void datafile::open() { file = platform::open_file(path, "rt"); }

void datafile::close() {
  if (file) std::fclose(file);
  file = nullptr;
}

void datafile::release() {
  close();
  path.clear();
}

// ---- registries ------------------------------------------------------------

int load_textures(const char* names, const char* folder) {
  word_list words;
  words.split(names);
  const std::string base = folder ? folder : "";
  for (int i = 0; i < words.count; ++i) {
    texture record;
    record.load(base + words.words[i] + ".png");
    if (!record.handle) record.load(base + words.words[i] + ".jpg");
    // The replaced entry's texture would otherwise stay on the device for good.
    auto it = texture_registry.find(words.words[i]);
    if (it != texture_registry.end()) {
      it->second.release();
      it->second = record;
    } else {
      texture_registry.emplace(words.words[i], record);
    }
  }
  return 1;
}

int register_datafiles(const char* names, const char* folder) {
  word_list words;
  words.split(names);
  const std::string base = folder ? folder : "";
  for (int i = 0; i < words.count; ++i) {
    datafile record;
    record.path = base + words.words[i] + ".s";
    auto it = datafile_registry.find(words.words[i]);
    if (it != datafile_registry.end()) {
      it->second.close();
      it->second = record;
    } else {
      datafile_registry.emplace(words.words[i], record);
    }
  }
  return 1;
}

texture* find_texture(const char* name) {
  if (!name) return nullptr;
  auto it = texture_registry.find(name);
  return it == texture_registry.end() ? nullptr : &it->second;
}

datafile* find_datafile(const char* name) {
  if (!name) return nullptr;
  auto it = datafile_registry.find(name);
  return it == datafile_registry.end() ? nullptr : &it->second;
}

void set_texture(const char* name) {
  if (texture* t = find_texture(name)) {
    t->bind();
  } else if (auto* dev = platform::current_device()) {
    dev->bind_texture(0);
  }
}

void release_textures() {
  for (auto& [name, t] : texture_registry) t.release();
}

void reload_textures() {
  for (auto& [name, t] : texture_registry) t.reload();
}

int unload_textures(const char* names) {
  word_list words;
  words.split(names);
  for (int i = 0; i < words.count; ++i) {
    auto it = texture_registry.find(words.words[i]);
    if (it == texture_registry.end()) continue;
    it->second.unload();
    texture_registry.erase(it);
  }
  return 1;
}

void release_resources() {
  for (auto& [name, t] : texture_registry) t.unload();
  for (auto& [name, d] : datafile_registry) d.release();
  clear_registries();
}

void clear_registries() {
  texture_registry.clear();
  datafile_registry.clear();
}
