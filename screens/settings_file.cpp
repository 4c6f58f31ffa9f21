#include "screens/settings_file.h"

#include <cmath>
#include <string>

#include "engine/settings_values.h"
#include "screens/profile_files.h"

namespace {

constexpr int32_t smallest_side = 320;
constexpr int32_t largest_side = 16384;
// A file made by the program holds under a hundred bytes.
constexpr size_t settings_file_limit = 1 << 16;

float clamp_volume(float v) {
  if (std::isnan(v)) return 1.0f;
  return v < 0 ? 0.0f : v > 1 ? 1.0f : v;
}

bool side_in_range(int32_t side) { return side >= smallest_side && side <= largest_side; }

}  // namespace

void save_profile_settings() {
  std::string path = current_profile_file(".s");
  if (path.empty() || !player_files_writable) return;
  sfile_section s = init_profile_section();
  s.add_int("width", screen_width);
  s.add_int("height", screen_height);
  s.add_int("fullscreen", fullscreen);
  s.add_float("sound", sound_volume);
  s.add_float("music", music_volume);
  s.write(path);
}

bool load_profile_settings() {
  std::string path = current_profile_file(".s");
  if (path.empty()) return false;
  // Every entry read is kept in memory: a file far larger than ours would
  // take all of it. Such a file, or one that cannot be read, is kept aside.
  std::string text;
  if (read_player_file(path, settings_file_limit, text) == player_file_read::unreadable) {
    if (player_files_writable) set_damaged_file_aside(path, "settings file");
    return false;
  }
  if (!load_settings_file(path)) return false;
  apply_settings_section(settings_section);
  return true;
}

void apply_settings_section(const sfile_section& section) {
  screen_width = section.value("width").ival;
  screen_height = section.value("height").ival;
  fullscreen = section.value("fullscreen").ival;
  sound_volume = section.value("sound").fval;
  music_volume = section.value("music").fval;
  clamp_settings();
}

void clamp_settings() {
  sound_volume = clamp_volume(sound_volume);
  music_volume = clamp_volume(music_volume);
  // Every screen tells the mode by 0 or 1; any other number means full screen,
  // as the window takes it.
  fullscreen = fullscreen != 0 ? 1 : 0;
  if (!side_in_range(screen_width) || !side_in_range(screen_height)) {
    screen_width = 1024;
    screen_height = 768;
  }
}
