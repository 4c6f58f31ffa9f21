/*
 * Decides whether the match is won or lost and opens the matching dialog through the `screens`
 * hooks. Each call runs one of three rule sets, picked by `wave_mode` and then `current_map`. The
 * checks keep no state of their own; a lose image already up stops the lose dialog from being run
 * again.
 */
#include "game/match/end_checks.h"

#include "engine/input.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

constexpr int key_f1 = 112;
constexpr int key_f12 = 123;
constexpr int32_t last_map = 4;

bool waves_over() { return wave_index >= static_cast<int32_t>(wave_list.size()); }
// Delivery sets the slots back to -1, so an item still being fetched holds off the loss.
bool something_picked() { return picked_types[0] != -1; }

bool presents_on_map() {
  for (const click* c : click_list)
    if (c->present) return true;
  return false;
}

bool a_monster_carries() {
  for (const enemy* e : enemy_list)
    if (e->carrying) return true;
  return false;
}

bool lose_shown() { return find_image("lose_bg")->is_shown(); }

// Both keys are asked every time, so neither keeps a press for a later frame.
bool win_keys_held() {
  const bool f1 = key_held(key_f1);
  const bool f12 = key_held(key_f12);
  return f1 && f12;
}

void check_campaign_map() {
  if (win_keys_held() || (current_map >= 0 && presents_collected >= map_presents[current_map])) {
    run_hook(screens.show_win_dialog);
    return;
  }
  if (!waves_over()) return;
  if (!lose_shown() && !presents_on_map() && !something_picked()) run_hook(screens.show_lose_dialog);
}

void check_pile_defence() {
  // Can lose before the waves end, once no present is left to win back.
  if (presents_left == 0 && !something_picked() && !presents_on_map() && !a_monster_carries() && !lose_shown())
    run_hook(screens.show_lose_dialog);
  if (!win_keys_held() && !waves_over()) return;
  if (presents_left > 0) run_hook(screens.show_win_dialog);
  else if (!lose_shown()) run_hook(screens.show_lose_dialog);
}

void check_survive() {
  // Five escapes are tolerated; from the sixth on, an empty pile ends the game.
  if (monsters_escaped > 5 && presents_left == 0 && !find_image("lose_bg")->is_visible())
    run_hook(screens.show_survive_game_over);
}

}  // namespace

void run_end_checks() {
  if (!wave_mode) check_survive();
  else if (current_map < last_map) check_campaign_map();
  else check_pile_defence();
}
