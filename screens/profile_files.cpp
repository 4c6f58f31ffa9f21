#include "screens/profile_files.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/settings_values.h"
#include "game/match/match_state.h"
#include "platform/files.h"
#include "screens/settings_file.h"

std::string profiles_dir;
std::vector<std::string> profile_names;
int32_t current_profile = -1;
bool player_files_writable = false;

namespace {

constexpr const char* list_file_name = "profiles.dat";
constexpr const char* fresh_list = "0 -1\n";
// Far beyond any list a player makes; a larger file is taken as not ours.
constexpr size_t list_file_limit = 1 << 20;
// The list file keeps words of up to 255 characters; longer ones are cut here
// and then refused, since no allowed name is that long.
constexpr size_t list_word_limit = 255;
constexpr int32_t last_campaign_map = 4;
constexpr size_t small_file_limit = 4096;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct text_cursor {
  const std::string& text;
  size_t at = 0;

  void skip_space() {
    while (at < text.size() && is_space(text[at])) ++at;
  }
  // A decimal number after white space, saturated to 32 bits.
  bool number(int64_t& out) {
    skip_space();
    size_t start = at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int64_t n = 0;
    size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (n <= INT32_MAX) n = n * 10 + (text[at] - '0');
      ++at;
    }
    if (at == digits) {
      at = start;
      return false;
    }
    if (n > INT32_MAX) n = INT32_MAX;
    out = negative ? -n : n;
    return true;
  }
  // The next word after white space, cut to limit characters.
  bool word(size_t limit, std::string& out) {
    skip_space();
    out.clear();
    while (at < text.size() && !is_space(text[at])) {
      if (out.size() < limit) out.push_back(text[at]);
      ++at;
    }
    return !out.empty();
  }
};

bool blank(const std::string& text) {
  for (char c : text)
    if (!is_space(c)) return false;
  return true;
}

std::string list_file_path() { return profiles_dir.empty() ? std::string() : profiles_dir + list_file_name; }

void forget_profiles() {
  profile_names.clear();
  current_profile = -1;
}

// The list file at start-up: false when the profiles can only live in memory.
bool prepare_list_file() {
  std::string text;
  switch (read_player_file(list_file_path(), list_file_limit, text)) {
    case player_file_read::unreadable:
      if (!set_damaged_file_aside(list_file_path(), "profile list")) {
        warn_player_files("its profile list cannot be read and is left as it is");
        return false;
      }
      break;
    case player_file_read::missing:
      break;
    case player_file_read::ok: {
      profile_list parsed;
      if (parse_profile_list(text, parsed)) return true;
      // An empty file holds nothing to lose; anything else might be the
      // player's list damaged by hand, and is kept under another name.
      if (!blank(text) && !set_damaged_file_aside(list_file_path(), "profile list")) {
        warn_player_files("its profile list is damaged and is left as it is");
        return false;
      }
      break;
    }
  }
  if (platform::replace_file(list_file_path(), fresh_list)) return true;
  warn_player_files("the folder cannot be written");
  return false;
}

}  // namespace

bool profile_name_char_allowed(size_t at, uint8_t c) {
  if (c < 33 || c > 126 || std::strchr("/\\:*?\"<>|", c)) return false;
  return at > 0 || c != '.';  // no hidden files
}

bool profile_name_allowed(const std::string& name) {
  if (name.empty() || name.size() > profile_name_limit) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (!profile_name_char_allowed(i, static_cast<uint8_t>(name[i]))) return false;
  // Their ".dat" would be the list file or the best times.
  return strcasecmp(name.c_str(), "profiles") != 0 && strcasecmp(name.c_str(), "defaultplayer") != 0;
}

bool parse_profile_list(const std::string& text, profile_list& out) {
  text_cursor in{text};
  int64_t count = 0, current = 0;
  if (!in.number(count) || !in.number(current)) return false;
  out.names.clear();
  out.current = -1;
  std::string name;
  for (int64_t i = 0; i < count && in.word(list_word_limit, name); ++i) {
    if (!profile_name_allowed(name)) continue;
    if (i == current) out.current = static_cast<int32_t>(out.names.size());
    out.names.push_back(name);
  }
  return true;
}

std::string format_profile_list(const std::vector<std::string>& names, int32_t current) {
  std::string out = std::to_string(names.size()) + " " + std::to_string(current) + "\n";
  for (const std::string& n : names) out += n + "\n";
  return out;
}

bool parse_progress(const std::string& bytes, int32_t& map) {
  if (bytes.size() < 4) return false;
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  int32_t value = static_cast<int32_t>(u);
  if (value < 0 || value > last_campaign_map) return false;
  map = value;
  return true;
}

std::string format_progress(int32_t map) {
  uint32_t u = static_cast<uint32_t>(map);
  std::string out(4, '\0');
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xff);
  return out;
}

void init_profiles_folder() {
  forget_profiles();
  player_files_writable = false;
  profiles_dir.clear();
  fullscreen = 1;  // the mode when no settings file is read
  std::string base = platform::app_data_folder();
  std::string folder = base + "\\Quorvale";
  if (base.empty() || !platform::create_private_folder(folder)) {
    warn_player_files("the folder cannot be made");
    return;
  }
  profiles_dir = folder + "\\";
  player_files_writable = prepare_list_file();
  if (load_profiles()) load_profile_settings();
}

bool load_profiles() {
  std::string text;
  if (read_player_file(list_file_path(), list_file_limit, text) != player_file_read::ok) return false;
  profile_list parsed;
  if (!parse_profile_list(text, parsed)) return false;
  profile_names = std::move(parsed.names);
  current_profile = parsed.current;
  return !profile_names.empty();
}

void save_profiles() { write_player_file(list_file_path(), format_profile_list(profile_names, current_profile)); }

void select_profile(int32_t index) {
  if (index != current_profile) campaign_started = 0;  // the last campaign was not this profile's
  current_profile = index;
}

void add_profile(const std::string& name) {
  select_profile(static_cast<int32_t>(profile_names.size()));
  profile_names.push_back(name);
}

void delete_profile(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= profile_names.size()) return;
  std::string name = profile_names[static_cast<size_t>(index)];
  profile_names.erase(profile_names.begin() + index);
  // The progress file stays: a later profile of the same name takes it up.
  // The settings go only with the last entry of that name: entries of one name
  // share their files.
  bool name_left = std::find(profile_names.begin(), profile_names.end(), name) != profile_names.end();
  if (player_files_writable && !profiles_dir.empty() && !name_left)
    platform::delete_file(profiles_dir + name + ".s");
  if (current_profile > index) {
    --current_profile;  // the same profile, one place up
  } else if (current_profile == index) {
    // Another profile, even where it takes the deleted one's place.
    campaign_started = 0;
    current_profile = profile_names.empty() ? -1 : 0;
  }
  save_profiles();
}

void save_current_map() {
  std::string path = current_profile_file(".dat");
  if (!path.empty()) write_player_file(path, format_progress(current_map));
}

bool load_current_map() { return read_saved_map(current_map); }

bool read_saved_map(int32_t& map) {
  std::string path = current_profile_file(".dat"), bytes;
  if (path.empty() || read_player_file(path, small_file_limit, bytes) != player_file_read::ok) return false;
  return parse_progress(bytes, map);
}

std::string current_profile_file(const char* suffix) {
  if (profiles_dir.empty() || current_profile < 0 || static_cast<size_t>(current_profile) >= profile_names.size())
    return {};
  const std::string& name = profile_names[static_cast<size_t>(current_profile)];
  if (!profile_name_allowed(name)) return {};
  return profiles_dir + name + suffix;
}

player_file_read read_player_file(const std::string& path, size_t limit, std::string& out) {
  out.clear();
  if (path.empty()) return player_file_read::missing;
  std::FILE* f = platform::open_file(path, "rb");
  if (!f) return platform::file_exists(path) ? player_file_read::unreadable : player_file_read::missing;
  char buf[4096];
  bool failed = false;
  while (out.size() <= limit) {
    size_t n = std::fread(buf, 1, sizeof buf, f);
    out.append(buf, n);
    if (n < sizeof buf) {
      failed = std::ferror(f) != 0;
      break;
    }
  }
  std::fclose(f);
  // A file larger than any we write is not ours to take in part.
  if (failed || out.size() > limit) return player_file_read::unreadable;
  return player_file_read::ok;
}

bool write_player_file(const std::string& path, const std::string& data) {
  if (!player_files_writable || path.empty()) return false;
  return platform::replace_file(path, data);
}

bool set_damaged_file_aside(const std::string& path, const char* what) {
  std::string kept = platform::move_aside(path, "damaged");
  if (kept.empty()) return false;
  std::fprintf(stderr, "Frostmarrow: the %s could not be read; it is kept as %s and a new one is begun.\n",
               what, platform::host_path(kept).c_str());
  return true;
}

void warn_player_files(const char* why) {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "Frostmarrow: the player's files are not saved: %s.\n", why);
}
