#include "engine/registries.h"

#include <algorithm>
#include <cstring>

#include "engine/word_list.h"
#include "platform/files.h"
#include "platform/image.h"

texture_map texture_registry;
datafile_map datafile_registry;

namespace {
// Names ignore the case of ASCII letters, in the ordering and in the index alike.
unsigned char fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

bool nocase_less::operator()(const std::string& a, const std::string& b) const {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// ---- texture_map -----------------------------------------------------------

std::size_t texture_map::folded_hash::operator()(std::string_view name) const {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ fold(c)) * 1099511628211ull;
  return static_cast<std::size_t>(h);
}

bool texture_map::folded_equal::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The first and last bytes (up to 8 of each, overlapping in short names) and
// the length pick the slot: they tell apart names like "char0" and "char0_a".
texture_map::recent_name* texture_map::recent_slot(std::string_view name) const {
  const std::size_t n = name.size();
  if (n == 0 || n > recent_name::capacity) return nullptr;
  const char* p = name.data();
  uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
  } else {
    head = static_cast<unsigned char>(p[0]);
    tail = static_cast<unsigned char>(p[n / 2]) << 8 | static_cast<unsigned char>(p[n - 1]);
  }
  const uint64_t h = (head ^ (tail * 31) ^ n) * 0x9E3779B97F4A7C15ull;
  static_assert(recent_slots == 128, "the top 7 bits pick the slot");
  return &recent_[h >> 57];
}

void texture_map::forget_recent() {
  for (recent_name& r : recent_) r.size = 0;
}

bool texture_map::lookup(std::string_view name, iterator& where) const {
  recent_name* slot = recent_slot(name);
  if (slot && slot->size == name.size() && std::memcmp(slot->name, name.data(), name.size()) == 0) {
    where = slot->where;
    return slot->found;
  }
  auto hit = index_.find(name);
  const bool found = hit != index_.end();
  if (found) where = hit->second;
  if (slot) {
    slot->size = static_cast<uint8_t>(name.size());
    std::memcpy(slot->name, name.data(), name.size());
    slot->found = found;
    if (found) slot->where = where;
  }
  return found;
}

texture& texture_map::operator[](const std::string& name) { return emplace(name, texture{}).first->second; }

std::pair<texture_map::iterator, bool> texture_map::emplace(const std::string& name, const texture& record) {
  auto result = entries_.emplace(name, record);
  if (result.second) {
    index_.emplace(std::string_view(result.first->first), result.first);
    forget_recent();
  }
  return result;
}

// Every insertion and erasure goes through the index too, so it holds exactly
// the map's names.
texture_map::iterator texture_map::find(std::string_view name) {
  iterator where;
  return lookup(name, where) ? where : entries_.end();
}

texture_map::const_iterator texture_map::find(std::string_view name) const {
  iterator where;
  return lookup(name, where) ? const_iterator(where) : entries_.end();
}

texture_map::iterator texture_map::erase(iterator it) {
  forget_recent();
  index_.erase(std::string_view(it->first));
  return entries_.erase(it);
}

void texture_map::clear() {
  forget_recent();
  index_.clear();
  entries_.clear();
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

texture* find_texture(const char* name) { return name ? find_texture(std::string_view(name)) : nullptr; }

texture* find_texture(std::string_view name) {
  auto it = texture_registry.find(name);
  return it == texture_registry.end() ? nullptr : &it->second;
}

datafile* find_datafile(const char* name) {
  if (!name) return nullptr;
  auto it = datafile_registry.find(name);
  return it == datafile_registry.end() ? nullptr : &it->second;
}

void set_texture(const char* name) { bind_found_texture(find_texture(name)); }

void bind_found_texture(const texture* record) {
  if (record) {
    record->bind();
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
