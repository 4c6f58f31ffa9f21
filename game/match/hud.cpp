/*
 * Builds the in-game display from the layout "ingame" and then keeps it in step with the match.
 * build_match_hud has to run first: it replaces the elements, hides what a match starts without
 * and hooks up the buttons. From then on the scene's draw calls the update functions, which look
 * elements up by name on each call, so no element pointer is kept here across a rebuild. They turn
 * shared match state such as selected_tower, bonuses and player_money into textures, angles, texts
 * and fades, while the lights and the sparkles follow timers of their own.
 */
#include "game/match/hud.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/match/bonus_records.h"
#include "game/match/bonuses.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tooltips.h"
#include "game/match/tower_buttons.h"
#include "game/match/tower_tooltips.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

// The panels, dialogs and menus of the layout that a match starts without.
constexpr const char* hidden_buttons[] = {"twr1",          "twr2",     "twr3",   "win_continue",
                                          "lose_replay",   "help_disable", "help_continue",
                                          "continue",      "replay",   "settings", "exita",
                                          "back_set",      "fullscreen", "bs0",   "bs1"};
constexpr const char* hidden_images[] = {
    "bonus_help0",      "bonus_help1",      "bonus_help2",    "bonus_help3",    "towerhelp",
    "towerhelp0",       "towerhelp_img0",   "towerhelp_img1", "towerhelp_img2", "towerhelp_img3",
    "towerhelp_img4",   "towerhelp_img5",   "win_bg",         "lose_bg",        "help_bg",
    "gamemenu0",        "gamemenu_lightsA", "gamemenu_lightsB", "empty_bg",     "gamemenuset",
    "check",            "arrow0",           "arrow1",         "arrow2",         "arrow3",
    "arrow4",           "arrow5",           "arrow6",         "arrow7",         "arrow8"};
constexpr const char* hidden_labels[] = {"bonus_text0", "bonus_text1",   "bonus_text2",    "bonus_text3",
                                         "towerhelptext", "towerhelptext0", "help_text"};
constexpr const char* hidden_scrolls[] = {"scroll0", "scroll1"};

constexpr const char* spending_buttons[] = {"twr1", "twr2", "twr3", "tower", "bonus0", "bonus1", "bonus2", "bonus3"};

// The counters a mode does without: the labels and the images behind them,
// whichever kind each name has in the layout.
void hide_by_name(const char* name) {
  // Walks the whole list and not one kind of element, so a label and an image with matching names
  // are both hidden. A name that matches nothing changes nothing.
  for (element* e : element_list)
    if (element_name_matches(e->name, name)) e->hide_now();
}

void set_callbacks(button* b, element_callback click, element_callback hover, element_callback leave) {
  b->on_click = click;
  b->on_hover = hover;
  b->on_leave = leave;
}

// A button of the in-game menu and its settings panel: the screens' callback
// and the hover sound; the leave callback stays as the layout left it.
void set_menu_callbacks(const char* name, element_callback click) {
  button* b = find_button(name);
  b->on_click = click;
  b->on_hover = screens.on_hover_sound;
}

void install_hud_callbacks() {
  set_callbacks(find_button("tower"), on_tower_button, on_tower_build_focus, on_tower_build_leave);
  set_callbacks(find_button("twr1"), on_upgrade_1, on_upgrade1_focus, hide_tower_upgrade_help);
  set_callbacks(find_button("twr2"), on_upgrade_2, on_upgrade2_focus, hide_tower_upgrade_help);
  set_callbacks(find_button("twr3"), on_upgrade_3, on_upgrade3_focus, hide_tower_upgrade_help);
  // Entry k of the three tables belongs to the button "bonus" followed by k, so the tables must
  // keep the same order.
  constexpr element_callback bonus_clicks[] = {on_bonus0_click, on_bonus1_click, on_bonus2_click,
                                               on_bonus3_click};
  constexpr element_callback bonus_focuses[] = {on_bonus0_focus, on_bonus1_focus, on_bonus2_focus,
                                                on_bonus3_focus};
  constexpr element_callback bonus_leaves[] = {on_bonus0_leave, on_bonus1_leave, on_bonus2_leave,
                                               on_bonus3_leave};
  char name[16];
  for (int k = 0; k < 4; ++k) {
    std::snprintf(name, sizeof name, "bonus%d", k);
    set_callbacks(find_button(name), bonus_clicks[k], bonus_focuses[k], bonus_leaves[k]);
  }

  // The callbacks are taken out of screens at this moment, so screens must be filled in before the
  // HUD is built; a later change reaches the buttons with the next build.
  set_menu_callbacks("tomenu", screens.open_game_menu);
  set_menu_callbacks("continue", screens.on_game_menu_continue);
  set_menu_callbacks("exita", screens.open_main_menu);
  set_menu_callbacks("replay", screens.on_ingame_replay);
  set_menu_callbacks("settings", screens.on_game_menu_settings);
  set_menu_callbacks("back_set", screens.on_ingame_settings_back);
  set_menu_callbacks("fullscreen", screens.on_fullscreen_toggle);
  find_scroll("scroll0")->on_click = screens.on_volume_scroll;
  find_scroll("scroll1")->on_click = screens.on_volume_scroll;
}

void fade_out_if_visible(element& e) {
  if (e.is_visible()) e.fade_out();
}

// The long tooltip of the upgrade buttons.
void fade_out_upgrade_help() {
  image* help = find_image("towerhelp");
  // This one image stands for the whole tooltip: once it is not visible, the text and the pictures
  // get no further fade.
  if (!help->is_visible()) return;
  help->fade_out();
  find_label("towerhelptext")->fade_out();
  for (const char* name : {"towerhelp_img3", "towerhelp_img4", "towerhelp_img5"}) find_image(name)->fade_out();
}

// The second and third upgrade buttons go, with the long tooltip: nothing to
// offer on this map, or only the one final form of a level-3 tower.
void fade_out_branches_and_help() {
  if (!find_button("twr2")->is_shown()) return;
  find_button("twr2")->fade_out();
  find_button("twr3")->fade_out();
  fade_out_upgrade_help();
}

// The type number decides how many buttons come up: below 100 all three, from 100 to 999 twr1
// alone, from 1000 on none. So a tower of type 20 offers three choices and one of type 300 a
// single one.
void offer_upgrades(tower& t) {
  button* twr[3] = {find_button("twr1"), find_button("twr2"), find_button("twr3")};
  if (t.type < 1000) {
    for (int k = 0; k < 3; ++k) {
      twr[k]->texture1 = t.button_tex[k];
      twr[k]->texture3 = t.button_tex[k];
    }
  }
  if (t.type < 100) {
    // Both are tested because a tower of type 100 to 999 leaves twr1 up without twr2; with twr1
    // alone tested, selecting a lower tower next would not bring the other two back.
    if (!twr[0]->is_visible() || !twr[1]->is_visible())
      for (button* b : twr) b->fade_in();
    return;
  }
  if (!twr[0]->is_visible() && t.type < 1000) twr[0]->fade_in();
  fade_out_branches_and_help();
}

// A counter label as "shown/total".
void set_fraction(const char* name, int32_t shown, int32_t total) {
  // Two signed 32-bit numbers, the slash and the closing zero take at most 24 characters, so the
  // text is not cut.
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", shown, total);
  find_label(name)->text = text;
}

}  // namespace

void build_match_hud(std::initializer_list<const char*> also_hidden) {
  delete_elements();
  // A page left open named an image of the old screen.
  help_pulse = help_pulse_state{};
  // The lookups below need the new elements, so hiding and hooking up must wait until the layout
  // is loaded.
  load_screen_layout("ingame");

  // Set A starts lit and set B dark. They must start opposite, as blink_hud_lights looks at set A
  // alone to tell which one comes next.
  find_image("img_leftA")->fade_in();
  find_image("img_bottomA")->fade_in();
  find_image("img_leftB")->fade_out();
  find_image("img_bottomB")->fade_out();
  for (const char* name : hidden_buttons) find_button(name)->hide_now();
  for (const char* name : hidden_images) find_image(name)->hide_now();
  for (const char* name : hidden_labels) find_label(name)->hide_now();
  for (const char* name : hidden_scrolls) find_scroll(name)->hide_now();
  for (const char* name : also_hidden) hide_by_name(name);
  install_hud_callbacks();
}

void set_display_buttons(uint8_t enabled) {
  find_button("tomenu")->enabled = enabled;
  set_spending_buttons(enabled);
}

void set_spending_buttons(uint8_t enabled) {
  for (const char* n : spending_buttons) find_button(n)->enabled = enabled;
}

void set_clock_hands() {
  // Six degrees a step make a full turn in 60: at 15 seconds the hand stands at -90. The image
  // "hour" turns with the minutes and "minuts" with the seconds.
  find_image("minuts")->angle = static_cast<float>(clock_seconds) * -6.0f;
  find_image("hour")->angle = static_cast<float>(clock_minutes) * -6.0f;
}

void set_bonus_buttons() {
  char name[16];
  for (int k = 0; k < 4; ++k) {
    std::snprintf(name, sizeof name, "bonus%d", k);
    // The name is built afresh each time, so a refilled bonus gets its plain picture back: bonus 2
    // shows "bonus2a" with 0 charges and "bonus2" with 1.
    std::string picture = name;
    if (bonuses[k].charges < 1) picture += 'a';
    find_button(name)->texture1 = picture;
  }
}

bool upgradable_on_map(int32_t type, int32_t map) {
  // A tower of type 25 can be upgraded on map 2 but not on map 1, and type 1000 is refused on map
  // 3. Any number outside 0 to 3 falls to the default.
  switch (map) {
    case 0: return false;
    case 1: return type < 10;
    case 2: return type < 100;
    case 3: return type < 1000;
    default: return true;
  }
}

// Everything is worked out from selected_tower on each call, so code that clears the selection, as
// a right click does, need not touch the buttons itself.
void update_upgrade_buttons() {
  button* twr1 = find_button("twr1");
  tower* t = selected_tower;
  if (t) {
    if (upgradable_on_map(t->type, current_map)) {
      offer_upgrades(*t);
    } else {
      if (twr1->is_shown()) twr1->fade_out();
      fade_out_branches_and_help();
    }
  } else {
    fade_out_if_visible(*twr1);
    button* twr2 = find_button("twr2");
    if (twr2->is_shown()) {
      twr2->fade_out();
      find_button("twr3")->fade_out();
    }
  }
  // A final form has nothing left to buy.
  if (t && twr1->is_shown() && t->type > 1000) {
    // offer_upgrades brings no button in for such a type, but twr1 can still be up from the
    // tower's previous level or from another tower.
    twr1->fade_out();
    image* help = find_image("towerhelp");
    if (help->is_shown()) {
      help->fade_out();
      find_label("towerhelptext")->fade_out();
    }
  }
}

namespace {

// Two light images change places: the shown one fades out, the other in.
void swap_lights(element& a, element& b) {
  if (a.is_visible()) {
    a.fade_out();
    b.fade_in();
  } else {
    b.fade_out();
    a.fade_in();
  }
}

}  // namespace

void blink_hud_lights() {
  if (!timer_due(lights_timer, 0.99f)) return;
  image* left_a = find_image("img_leftA");
  image* bottom_a = find_image("img_bottomA");
  image* left_b = find_image("img_leftB");
  image* bottom_b = find_image("img_bottomB");
  // The left image of set A decides for all four, so they have to be switched together.
  if (left_a->is_visible()) {
    left_a->fade_out();
    bottom_a->fade_out();
    left_b->fade_in();
    bottom_b->fade_in();
  } else {
    left_a->fade_in();
    bottom_a->fade_in();
    left_b->fade_out();
    bottom_b->fade_out();
  }
  // Restarted before the menu test, so the beat goes on while the menu is closed, and the menu's
  // lights change on that same beat.
  lights_timer.restart();

  if (!find_image("gamemenu0")->is_shown()) return;
  image* menu_a = find_image("gamemenu_lightsA");
  image* menu_b = find_image("gamemenu_lightsB");
  menu_a->set_fade(0);
  menu_b->set_fade(0);
  swap_lights(*menu_a, *menu_b);
}

void add_sparkles() {
  if (!timer_due(spark_timer, 0.999f)) return;
  // x runs from 0 to 1.999 and y from 0 to 1.499, which spreads the 50 sparks over the 2.0 by 1.5
  // picture; each gets a life of 500 to 1499 ms.
  for (int i = 0; i < 50; ++i) {
    // One draw after the other, in this order.
    float x = static_cast<float>(std::rand() % 2000) * 0.001f;
    float y = static_cast<float>(std::rand() % 1500) * 0.001f;
    int32_t life_ms = 500 + std::rand() % 1000;
    add_trash(new spark({x, y}, life_ms));
  }
  spark_timer.set(1000 + std::rand() % 1000, false);
}

void set_hud_counters() {
  // wave_index counts from 0 and the cap holds it at the total: with 10 waves, index 9 and index
  // 10 both read "10/10". Without wave_mode the total is 0.
  const int32_t waves = wave_mode ? static_cast<int32_t>(wave_list.size()) : 0;
  set_fraction("waves", std::min(wave_index + 1, waves), waves);
  // The range test guards the index into map_presents; other maps get a total of 0. With 20 needed
  // and 23 collected the label stays at "20/20".
  const int32_t needed = current_map >= 0 && current_map < campaign_map_count ? map_presents[current_map] : 0;
  set_fraction("presents", std::min(presents_collected, needed), needed);
  char money[16];
  std::snprintf(money, sizeof money, "%d", player_money);
  find_label("money")->text = money;
}
