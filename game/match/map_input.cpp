#include "game/match/map_input.h"

#include <cstdint>

#include "engine/input.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tutorial.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

constexpr uint8_t escape_key = 27;

bool tutorial_on_first_map() { return help_on && current_map == 0; }

// The stand-by image of a missing name counts as not shown.
bool image_visible(const char* name) {
  image* i = find_image(name);
  return i != &null_image() && i->is_visible();
}

// The difference is taken in 64 bits, where two 32-bit values cannot overflow: INT32_MIN minus 1
// gives INT32_MIN instead of wrapping round.
int32_t minus_saturated(int32_t a, int32_t b) {
  const int64_t d = int64_t(a) - b;
  if (d > INT32_MAX) return INT32_MAX;
  if (d < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(d);
}

// Every monster looks for a new way round the new tower; the leg it is on
// goes on, so the way starts at the road cell the leg ends on. (Halfway along
// a diagonal step the point under a monster can lie off the road, and a way
// planned from there would lead off the road for good.)
void replan_monsters() {
  for (enemy* e : enemy_list) {
    const cell_xy from = grid->cell_from_point(e->leg_end);
    const cell_xy to = e->fleeing ? exit_cells[current_map] : e->target;
    find_path(from, to, false, e->path);
  }
}

void give_elf_build_job(tower* t) {
  elf* e = the_elf;
  if (!e) return;
  e->add_job({t->x, t->y, t, nullptr});
  const cell_xy here = grid->cell_from_point(e->position());
  // The job is queued even when the elf's own cell is not free; no path is searched here in that
  // case.
  if (grid->is_free_cell(here.x, here.y)) find_path(here, e->target, true, e->path);
}

}  // namespace

void on_escape_key() {
  if (last_key_up != escape_key) return;
  // Taking the key makes one release open the menu once; left in place, it would count again on
  // the next call.
  last_key_up = 0;
  run_hook(screens.open_game_menu);
}

void on_right_click() {
  if (!right_released()) return;
  selected_tower = nullptr;
  placing_tower = 0;
}

bool end_dialog_shown() { return win_dialog_shown() || image_visible("lose_bg"); }

bool win_dialog_shown() { return image_visible("win_bg"); }

bool game_menu_up() { return image_visible("gamemenu0"); }

bool map_covered() { return game_menu_up() || end_dialog_shown(); }

void hold_buttons_under_cover() {
  const uint8_t page_free = map_covered() ? 0 : 1;
  find_button("help_disable")->enabled = page_free;
  find_button("help_continue")->enabled = page_free;
  const uint8_t dialog_free = game_menu_up() ? 0 : 1;
  find_button("win_continue")->enabled = dialog_free;
  find_button("lose_replay")->enabled = dialog_free;
}

void choose_target() {
  enemy* chosen = nullptr;
  for (enemy* e : enemy_list)
    if (e->is_mouse_over()) {
      chosen = e;
      break;
    }
  if (!chosen) return;
  if (tutorial_on_first_map()) close_help();
  if (tower_list.empty()) return;  // nothing would aim at it
  for (tower* t : tower_list) t->target_id = chosen->entity_id;
  for (enemy* e : enemy_list) e->marked = e == chosen ? 1 : 0;
}

bool build_tower_at(vec2 point) {
  if (!grid || !grid->can_build_at(point.x, point.y)) return false;
  if (tutorial_on_first_map()) close_help();
  player_money = minus_saturated(player_money, tower_price);
  // The price is raised only after it is charged, or this tower would cost what the next one
  // should.
  tower_price = raised_tower_price(tower_price, stprice_progress);
  grid->add_tower_at(point);
  const cell_xy c = grid->cell_from_point(point);
  auto* t = new tower(grid->cell_centre(c.x, c.y));
  tower_list.push_back(t);
  grid->clear_marks();
  replan_monsters();
  give_elf_build_job(t);
  placing_tower = 0;  // one tower per use of the button
  return true;
}

void select_tower() {
  tower* found = nullptr;
  // The loop runs to its end, so a later tower replaces an earlier match, and a click on none
  // clears the selection.
  for (tower* t : tower_list)
    if (t->is_mouse_over() && t->type == t->next_type && t->type < 2000) found = t;
  selected_tower = found;
}

void on_map_left_click() {
  if (!left_released() || map_covered()) return;
  choose_target();
  if (placing_tower) {
    build_tower_at({mouse_x(), mouse_y()});
    // Returns even when the spot was refused, so a failed placing leaves the selected tower as it
    // was.
    return;
  }
  select_tower();
}
