/*
 * Loads textures and registers data files from name lists, then hands them out by name without
 * regard to letter case. A texture lookup goes first to a small cache of exact spellings, then to
 * the folded hash index; both point into the ordered map that owns the records, so insertions and
 * erasures have to keep all three in step. After a device loss release_textures drops the handles
 * but keeps the paths, from which reload_textures loads the files again.
 */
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
  // Unsigned, so that bytes above 127 sort after ASCII instead of before it.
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

// Has to fold exactly as folded_hash does: names equal here must also hash alike.
bool texture_map::folded_equal::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// Packs the exact spelling, unfolded, so "Hud" and "hud" get separate keys. A name that is empty
// or over 30 bytes comes back with size 0 and is not cached.
texture_map::name_key texture_map::key_of(std::string_view name) {
  name_key k;
  const std::size_t n = name.size();
  if (n == 0 || n > recent_name::capacity) return k;
  const char* p = name.data();
  if (n >= 8) {
    std::memcpy(&k.head, p, 8);
    std::memcpy(&k.tail, p + n - 8, 8);
  } else if (n >= 4) {
    // From 4 to 7 bytes the two parts overlap: "hud_ab" gives head "hud_" and tail "d_ab".
    std::memcpy(&k.head, p, 4);
    std::memcpy(&k.tail, p + n - 4, 4);
  } else {
    // "abc" gives a, then b and c; "ab" gives a, then b twice. The size in the key keeps names of
    // different lengths apart.
    k.head = static_cast<unsigned char>(p[0]);
    k.tail = static_cast<unsigned char>(p[n / 2]) << 8 | static_cast<unsigned char>(p[n - 1]);
  }
  k.size = n;
  return k;
}

void texture_map::forget_recent() {
  // Size 0 is enough to empty a slot, since lookup never compares a key of size 0.
  for (recent_name& r : recent_) r.key.size = 0;
}

namespace {
// The slot a key lives in: the top 9 bits of a mix of it.
std::size_t slot_of(uint64_t head, uint64_t tail, std::size_t size) {
  // A 64-bit product shifted right by 55 leaves 0 to 511. Names that share a slot replace one
  // another, which costs a new index search but never gives a wrong answer.
  return static_cast<std::size_t>(((head ^ (tail * 31) ^ size) * 0x9E3779B97F4A7C15ull) >> 55);
}
}  // namespace

// Answers from the cache when the same spelling was asked for before, a remembered absence
// included. The iterator in where means something only when the result is true.
bool texture_map::lookup(std::string_view name, iterator& where) const {
  static_assert(recent_slots == 512, "slot_of gives 9 bits");
  const name_key k = key_of(name);
  if (k.size == 0) return lookup_and_keep(name, k, where);
  // In a 20-byte name the middle is bytes 8 to 11, the four that neither head nor tail covers.
  const recent_name& r = recent_[slot_of(k.head, k.tail, k.size)];
  // Up to 16 bytes the key spells the whole name; past that the middle is compared too.
  if (r.key.size == k.size && r.key.head == k.head && r.key.tail == k.tail &&
      (k.size <= 16 || std::memcmp(r.name + 8, name.data() + 8, k.size - 16) == 0)) {
    where = r.where;
    return r.found;
  }
  return lookup_and_keep(name, k, where);
}

// The slow path: asks the index and stores the answer in the slot, misses too, so a name that is
// absent is also cheap to ask for again.
bool texture_map::lookup_and_keep(std::string_view name, const name_key& key, iterator& where) const {
  auto hit = index_.find(name);
  const bool found = hit != index_.end();
  if (found) where = hit->second;
  if (key.size != 0) {
    recent_name& r = recent_[slot_of(key.head, key.tail, key.size)];
    r.key = key;
    // Fits, because key_of gives a size only to names within the slot's capacity.
    std::memcpy(r.name, name.data(), name.size());
    r.found = found;
    if (found) r.where = where;
  }
  return found;
}

texture& texture_map::operator[](const std::string& name) { return emplace(name, texture{}).first->second; }

std::pair<texture_map::iterator, bool> texture_map::emplace(const std::string& name, const texture& record) {
  auto result = entries_.emplace(name, record);
  if (result.second) {
    // The view must be of the key inside the map node; the argument's characters may be gone after
    // the call.
    index_.emplace(std::string_view(result.first->first), result.first);
    // A remembered miss for this name would otherwise hide the new entry.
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
  // Must come before the map erasure, which frees the characters that the index key views.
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
  // A failed load leaves the previous width and height in place, so test the handle, not the size.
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
    // When both attempts fail the entry is still registered, with handle 0 and the .jpg path,
    // which a later reload tries.
    if (!record.handle) record.load(base + words.words[i] + ".jpg");
    // The replaced entry's texture would otherwise stay on the device for good.
    auto it = texture_registry.find(words.words[i]);
    if (it != texture_registry.end()) {
      it->second.release();
      // Overwritten in place, so the map node stays and pointers from find_texture and cached
      // iterators remain valid.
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
      // Closed before the record is overwritten, or the open file's only pointer here would be
      // lost.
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
    // A name listed twice is already gone the second time and is skipped.
    if (it == texture_registry.end()) continue;
    it->second.unload();
    // From here on, pointers that find_texture gave for this entry dangle.
    texture_registry.erase(it);
  }
  return 1;
}

void release_resources() {
  // Emptying the map frees no device texture, so each is released while its handle is still known.
  for (auto& [name, t] : texture_registry) t.unload();
  for (auto& [name, d] : datafile_registry) d.release();
  clear_registries();
}

void clear_registries() {
  texture_registry.clear();
  datafile_registry.clear();
}
