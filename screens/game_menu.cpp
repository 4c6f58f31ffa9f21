#include "screens/game_menu.h"

#include "engine/game_clock.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/match/hud.h"
#include "game/match/map_input.h"
#include "screens/end_dialogs.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

const char* const menu_buttons[] = {"continue", "replay", "settings", "exita"};

void click() { play_sound("click.ogg", sound_volume, false); }

// A page or a dialog keeps the match still when the menu goes.
bool match_held() { return find_image("help_bg")->is_visible() || end_dialog_shown(); }

}  // namespace

// Also over an end dialog: the menu is drawn above it, and the dialog's button
// takes no click while the menu is up.
void open_game_menu() {
  click();
  set_display_buttons(0);
  find_image("gamemenu0")->fade_in();
  for (const char* n : menu_buttons) find_button(n)->fade_in();
  find_image("gamemenu_lightsA")->fade_in();
  find_image("empty_bg")->fade_in();
  hold_buttons_under_cover();
  pause_clock();
}

void on_game_menu_continue() {
  click();
  if (!match_held()) resume_clock();
  // The page's and the dialog's buttons come back with the game scene's next
  // update, so that this click cannot also reach one further down the element
  // pass. Under an end dialog only "tomenu" comes back.
  set_display_buttons(1);
  if (end_dialog_shown()) set_spending_buttons(0);
  for (const char* n : {"gamemenu_lightsA", "gamemenu_lightsB", "gamemenu0"}) find_image(n)->set_fade(1);
  find_button("fullscreen")->set_fade(1);
  image* check = find_image("check");
  check->set_fade(1);
  check->time = 0.4f;
  for (const char* n : menu_buttons) find_button(n)->set_fade(1);
  find_image("gamemenu0")->fade_out();
  for (const char* n : menu_buttons) find_button(n)->fade_out();
  for (const char* n : {"gamemenu_lightsA", "gamemenu_lightsB", "empty_bg"}) find_image(n)->fade_out();
}

void on_ingame_replay() {
  click();
  replay_match();
}
