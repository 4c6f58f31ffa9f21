#pragma once
// The player's files in the per-user folder: the profile list "profiles.dat" and
// each profile's campaign progress (its name + ".dat"). A profile's name becomes
// a file name, so only names that stay inside the folder are ever used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The per-user folder with a trailing backslash; empty when there is none.
extern std::string profiles_dir;
extern std::vector<std::string> profile_names;
extern int32_t current_profile;  // index into profile_names, -1 when none
// False while the player's files must not be written: the folder could not be
// made or written, or the list file exists, cannot be read and cannot be moved
// aside (it is then kept as it stands and the profiles live in memory only).
extern bool player_files_writable;

constexpr size_t profile_name_limit = 16;

// 1 to 16 bytes of ASCII 33 to 126, none of / \ : * ? " < > |, no leading '.',
// and neither "profiles" nor "defaultplayer" in any case.
bool profile_name_allowed(const std::string& name);
// Whether a name may hold this byte at this place (from 0): what the name
// field takes as it is typed.
bool profile_name_char_allowed(size_t at, uint8_t c);

// The content of a list file.
struct profile_list {
  std::vector<std::string> names;
  int32_t current = -1;
};
// Parses a list file: the count and current index, then count names, one word
// each. False when the first two numbers are missing. Refused names are
// skipped, and the index follows its profile among those kept (-1 when that
// one was skipped, or when it points outside the list).
bool parse_profile_list(const std::string& text, profile_list& out);
std::string format_profile_list(const std::vector<std::string>& names, int32_t current);

// The progress file: a 4-byte little-endian map number. False for a file
// shorter than that or a number outside the campaign's maps 0 to 4.
bool parse_progress(const std::string& bytes, int32_t& map);
std::string format_progress(int32_t map);

// Start-up, before the window exists: the folder, a fresh list file when there
// is none, full screen as the default mode, the list, and the current profile's
// settings.
void init_profiles_folder();
bool load_profiles();  // true when the list holds a profile
void save_profiles();
// Makes a profile current; any other than the current one forgets that a
// campaign match was started (its progress is not the new profile's).
void select_profile(int32_t index);
void add_profile(const std::string& name);  // appends it and makes it current
void delete_profile(int32_t index);
void save_current_map();
bool load_current_map();
// The current profile's saved map, without taking it into current_map.
bool read_saved_map(int32_t& map);

// profiles_dir + the current profile's name + suffix; empty without a current
// profile or a folder.
std::string current_profile_file(const char* suffix);

// Reads a whole player file; one larger than limit bytes counts as unreadable.
enum class player_file_read { ok, missing, unreadable };
player_file_read read_player_file(const std::string& path, size_t limit, std::string& out);
// Replaces a player file at once (a failed write keeps the old file); false
// when nothing was written.
bool write_player_file(const std::string& path, const std::string& data);
// A player file that is there but cannot be read: renamed to its name +
// ".damaged-N" beside it (never over an earlier one) and said on stderr, so
// that a new one can be begun. False when it could not be moved.
bool set_damaged_file_aside(const std::string& path, const char* what);
// Says on stderr, once a run, that the player's files are not kept.
void warn_player_files(const char* why);
