#pragma once
// The texture and data-file registries: named file resources for the whole run,
// keyed by short name, ignoring case.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/device.h"

struct nocase_less {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct texture {
  platform::texture_id handle = 0;  // 0 when no file loaded, after a release or an unload
  std::string path;                 // file of the last load attempt; reload uses it
  int32_t width = 0;                // pixel size, set by each successful load
  int32_t height = 0;

  void load(const std::string& file_path);
  void bind() const;
  void release();
  void unload();
  void reload();
};

struct datafile {
  std::FILE* file = nullptr;  // open only while a loader reads it
  std::string path;           // folder + name + ".s"

  void open();   // text mode; file stays null when the open fails
  void close();
  void release();
};

// The textures by name: walked in name order like a map, and found through a
// hash of the name with its letters folded, since every quad of a frame looks
// its texture up by name.
class texture_map {
 public:
  using entries = std::map<std::string, texture, nocase_less>;
  using iterator = entries::iterator;
  using const_iterator = entries::const_iterator;

  texture& operator[](const std::string& name);
  std::pair<iterator, bool> emplace(const std::string& name, const texture& record);
  iterator find(std::string_view name);
  const_iterator find(std::string_view name) const;
  std::size_t count(std::string_view name) const { return index_.count(name); }
  iterator erase(iterator it);
  void clear();

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct folded_hash {
    std::size_t operator()(std::string_view name) const;
  };
  struct folded_equal {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // A name found lately, kept by its exact spelling: its length, its first
  // and last bytes (up to 8 of each, overlapping in short names, which they
  // spell out whole up to 16 bytes), and the whole name for the longer ones.
  struct name_key {
    std::size_t size = 0;  // 0: no key (an empty name or one too long to keep)
    uint64_t head = 0, tail = 0;
  };
  struct recent_name {
    static constexpr std::size_t capacity = 30;
    name_key key;  // size 0: an empty slot
    bool found = false;
    char name[capacity];
    iterator where;  // the entry when found
  };
  static constexpr std::size_t recent_slots = 512;

  static name_key key_of(std::string_view name);
  bool lookup(std::string_view name, iterator& where) const;
  bool lookup_and_keep(std::string_view name, const name_key& key, iterator& where) const;
  void forget_recent();

  entries entries_;
  // Keys view the names held by entries_, which stay put until erased.
  std::unordered_map<std::string_view, iterator, folded_hash, folded_equal> index_;
  // A frame asks for the same few dozen names thousands of times. Comparing the
  // bytes of a name asked for before is cheaper than folding and hashing them
  // again; any insertion or erasure empties these slots, so an answer kept
  // here is never stale.
  mutable recent_name recent_[recent_slots];
};

using datafile_map = std::map<std::string, datafile, nocase_less>;

extern texture_map texture_registry;
extern datafile_map datafile_registry;

// Name lists are blank- or comma-separated ("hud_a, hud_b,hud_c").
int load_textures(const char* names, const char* folder);
int register_datafiles(const char* names, const char* folder);

texture* find_texture(const char* name);
texture* find_texture(std::string_view name);
datafile* find_datafile(const char* name);
inline texture* find_texture(const std::string& name) { return find_texture(std::string_view(name)); }
inline datafile* find_datafile(const std::string& name) { return find_datafile(name.c_str()); }

// Binds the named texture to the device; an absent name or a failed load unbinds.
void set_texture(const char* name);
// The same for a texture already found (null: unbinds).
void bind_found_texture(const texture* record);

void release_textures();  // device lost: drop every texture, keep entries and paths
void reload_textures();   // after a reset: load every entry again from its path
int unload_textures(const char* names);
void release_resources();  // release everything, then empty both registries
void clear_registries();   // empty both registries, releasing nothing
