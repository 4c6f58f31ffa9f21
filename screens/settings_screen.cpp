/*
 * Connects the full-screen switch and the two volume sliders to the global settings, on a screen
 * of its own and on a panel over the in-game menu. Both variants use the same element names, so
 * one pair of callbacks serves both. A change takes effect at once through the device or the sound
 * gains, while the settings file is written by the switch and on leaving the in-game panel.
 */
#include "screens/settings_screen.h"

#include "engine/device_frame.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "screens/main_menu.h"
#include "screens/settings_file.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

const char* const music_pieces[] = {"happy0.ogg", "happy1.ogg", "happy2.ogg"};
const char* const game_menu_buttons[] = {"continue", "replay", "settings", "exita"};

void click() { play_sound("click.ogg", sound_volume, false); }

void show_volumes() {
  find_scroll("scroll0")->value_x = music_volume;
  find_scroll("scroll1")->value_x = sound_volume;
}

// The in-game settings panel's elements, fading one way; the check mark only
// while full screen is on.
void fade_ingame_settings(void (element::*fade)()) {
  element* panel[] = {find_button("back_set"), find_image("gamemenuset"), find_button("fullscreen"),
                      fullscreen == 1 ? find_image("check") : nullptr, find_scroll("scroll0"),
                      find_scroll("scroll1"), find_button("bs0"), find_button("bs1")};
  // With full screen off the mark's slot is null and is skipped; if the switch was just turned
  // off, on_fullscreen_toggle has already started the mark's fade.
  for (element* e : panel)
    if (e) (e->*fade)();
}

}  // namespace

void open_settings_screen() {
  delete_elements();
  load_screen_layout("settings");
  button* back = find_button("back");
  back->on_click = open_main_menu;
  back->on_hover = on_hover_sound;
  button* full = find_button("fullscreen");
  full->on_click = on_fullscreen_toggle;
  full->on_hover = on_hover_sound;
  if (fullscreen == 0) find_image("check")->hide_now();
  show_volumes();
  for (const char* n : {"scroll0", "scroll1"}) {
    scroll* s = find_scroll(n);
    s->on_click = on_volume_scroll;
    s->on_hover = on_hover_sound;
  }
  play_sound("menushow.ogg", sound_volume, false);
}

void on_fullscreen_toggle() {
  click();
  // The flag changes before the device reset and the save, so both run with the new mode.
  fullscreen = fullscreen == 0 ? 1 : 0;
  reset_device();
  save_profile_settings();
  // The mark follows what shows, not the flag: a second switch while it still
  // fades turns it back.
  image* check = find_image("check");
  if (check->is_shown()) check->fade_out();
  else check->fade_in();
}

// The effects gain goes to all sounds first, then the music gain replaces it on the three pieces.
// With music 0.8 and effects 0.3, the opposite order would leave the music at 0.3.
void on_volume_scroll() {
  music_volume = find_scroll("scroll0")->value_x;
  sound_volume = find_scroll("scroll1")->value_x;
  set_all_sounds_gain(sound_volume);
  for (const char* piece : music_pieces) set_sound_gain(piece, music_volume);
}

void on_game_menu_settings() {
  click();
  find_button("fullscreen")->set_fade(0);
  image* check = find_image("check");
  check->set_fade(0);
  check->time = 0.2f;
  find_image("gamemenu0")->set_fade(0);
  for (const char* n : game_menu_buttons) find_button(n)->set_fade(0);
  for (const char* n : game_menu_buttons) find_button(n)->fade_out();
  fade_ingame_settings(&element::fade_in);
  show_volumes();
}

void on_ingame_settings_back() {
  click();
  for (const char* n : game_menu_buttons) find_button(n)->fade_in();
  fade_ingame_settings(&element::fade_out);
  save_profile_settings();
}
