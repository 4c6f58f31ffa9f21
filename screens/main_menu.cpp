#include "screens/main_menu.h"

#include <cstdio>
#include <initializer_list>

#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/balance/gameset.h"
#include "game/match/map_input.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "platform/shell.h"
#include "screens/best_times_panel.h"
#include "screens/menu_scene.h"
#include "screens/profile_files.h"
#include "screens/profiles_panel.h"
#include "screens/settings_file.h"
#include "screens/settings_screen.h"
#include "screens/story_pages.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

constexpr int name_edit_count = 10;
constexpr int score_rows = 10;
constexpr const char* menu_music[] = {"happy0.ogg", "happy1.ogg", "happy2.ogg"};
constexpr const char* main_buttons[] = {"game", "survive", "settings", "scores", "exit"};

struct menu_button {
  const char* name;
  element_callback click;
};

// The buttons' clicks, in the order they are set.
const menu_button menu_buttons[] = {
    {"survive", start_survive_game},
    {"settings", open_settings_screen},
    {"scores", on_scores},
    {"exit", on_exit},
    {"change", open_profiles_panel},
    {"game", on_menu_game},
    {"cancel", close_profiles_panel},
    {"apply", on_profile_apply},
    {"del", on_delete_profile},
    {"new", on_profile_new},
};

void play(const char* name) { play_sound(name, sound_volume, false); }

void hide_images(std::initializer_list<const char*> names) {
  for (const char* n : names) find_image(n)->hide_now();
}
void hide_buttons(std::initializer_list<const char*> names) {
  for (const char* n : names) find_button(n)->hide_now();
}

void hide_score_rows() {
  char name[16];
  for (int i = 0; i < score_rows; ++i) {
    std::snprintf(name, sizeof name, "sc%d", i);
    find_label(name)->hide_now();
    std::snprintf(name, sizeof name, "sct%d", i);
    find_label(name)->hide_now();
  }
}

// Only entering from the boot, a match or the credits restarts the music; the
// settings screen keeps the menu scene running and the music with it.
void restart_menu_music() {
  scene* menu = find_scene("menu");
  if (menu && menu->active) return;
  for (const char* piece : menu_music) stop_sound(piece);
  play_sound("happy0.ogg", music_volume, true);
}

// Hidden, and sliding down from above when shown; only the focused one shows
// its background.
void add_name_edits() {
  char name[16];
  for (int i = 0; i < name_edit_count; ++i) {
    std::snprintf(name, sizeof name, "edit%d", i);
    edit* e = add_edit(name, 0.15f, i * 0.0665f + 0.45f - 0.0665f - 1.5f, 0.55f, 0.055f);
    e->slide_from_top();
    const char* text = static_cast<size_t>(i) < profile_names.size() ? profile_names[i].c_str() : "";
    setup_edit_field(text, "selected", e, rgba(255, 255, 255, 255));
    e->normal_colour = rgba(255, 255, 255, 0);
    e->set_default_font();
    e->active = e->enabled = e->visible = 0;
    e->anim.start = -1;
    e->wait = 0;
    e->time = 0.2f;
    e->usealpha = 1;
    e->usemoving = 1;
  }
}

// A first run asks for a name at once.
void show_profile() {
  if (current_profile == -1) open_profiles_panel();
  else find_label("name")->text = profile_names[static_cast<size_t>(current_profile)];
}

// Sized from its picture and standing on the bottom edge; hidden when either
// picture is missing.
void place_logo() {
  texture* a = find_texture("logo_a");
  texture* na = find_texture("logo_na");
  button* logo = find_button("logo");
  if (!a || !a->handle || !na || !na->handle) {
    logo->hide_now();
    return;
  }
  logo->width = a->width / 512.0f;
  logo->height = a->height / 512.0f;
  logo->y = 1.488f - logo->height;
  logo->on_click = on_website_button;
}

// "continue" follows the current profile: a player who sees it greyed takes
// the progress for lost.
void show_continue_usable(bool saved_map) {
  button* cont = find_button("continue");
  if (saved_map) cont->enable();
  else cont->disable();
}

// A campaign map left through the in-game menu over its win dialog counts as
// won: the campaign goes on at the next map, as the dialog's button leads.
bool left_a_won_map() {
  return win_dialog_shown() && current_map >= 0 && current_map < campaign_map_count - 1;
}

}  // namespace

void open_main_menu() {
  reset_help_seen();
  restart_menu_music();
  resume_clock();
  play("menushow.ogg");
  if (current_profile != -1) save_profile_settings();
  clear_keys();
  // Only the profile that played the campaign receives its progress.
  if (wave_mode && campaign_started) {
    if (left_a_won_map()) ++current_map;
    save_current_map();
  }
  end_match();  // also hands the screen to the scene "menu"

  build_main_menu_screen();
  show_profile();

  if (scene* menu = find_scene("menu")) menu->active = 1;
  menu_snow_timer.set(100, false);
  for (timer& t : lantern_timers) arm_lantern(t);
}

void build_main_menu_screen() {
  delete_elements();
  load_screen_layout("main_menu");
  find_image("lightsA")->fade_in();
  hide_images({"lightsB", "empty_bg", "sc_bg", "sc_lightsA", "sc_lightsB", "profiles_bg"});
  hide_buttons({"new", "apply", "del", "cancel"});
  find_label("prompt")->hide_now();
  for (const menu_button& b : menu_buttons) {
    button* e = find_button(b.name);
    e->on_click = b.click;
    e->on_hover = on_hover_sound;
  }
  hide_buttons({"continue", "newgame", "ngback"});
  find_button("ngback")->on_click = on_newgame_back;
  hide_score_rows();
  add_name_edits();
  place_logo();
}

void on_menu_game() {
  hide_score_rows();
  for (const char* name : main_buttons) {
    button* b = find_button(name);
    b->set_fade(0);
    b->fade_out();
  }
  button* cont = find_button("continue");
  cont->fade_in();
  cont->on_click = continue_campaign;
  cont->on_hover = on_hover_sound;
  show_continue_usable(load_current_map());
  button* newgame = find_button("newgame");
  newgame->fade_in();
  newgame->on_click = on_new_game;  // the intro page, then the first map
  newgame->on_hover = on_hover_sound;
  button* back = find_button("ngback");
  back->fade_in();
  back->on_hover = on_hover_sound;
  // A best-times panel still fading in stays.
  if (find_image("sc_bg")->is_shown()) {
    find_image("sc_lightsA")->set_fade(1);
    find_image("sc_lightsB")->set_fade(1);
    for (const char* name : {"sc_bg", "sc_lightsA", "sc_lightsB"}) find_image(name)->fade_out();
  }
  play("click.ogg");
}

void on_newgame_back() {
  play("click.ogg");
  for (const char* name : main_buttons) find_button(name)->fade_in();
  for (const char* name : {"continue", "newgame", "ngback"}) find_button(name)->fade_out();
}

void recheck_continue() {
  if (!find_button("continue")->is_visible()) return;
  int32_t map = 0;
  show_continue_usable(read_saved_map(map));
}

void on_exit() {
  play("click.ogg");
  quit_requested = 1;
}

void on_hover_sound() { play("focus.ogg"); }

void on_website_button() { platform::shell().open_document("website.url"); }
