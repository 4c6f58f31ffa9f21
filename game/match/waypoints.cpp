#include "game/match/waypoints.h"

#include <cstddef>

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_state.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"

namespace {

constexpr int32_t last_map = 4;  // the pile defence: monsters steal from a pile of six

void play_theft_sound(const enemy& e) {
  play_sound(e.kind == boss_kind ? "troll.ogg" : "heh.ogg", sound_volume, false);
}

void plan(enemy& e, cell_xy from, cell_xy to) { find_path(from, to, false, e.path); }

void take_from_pile(enemy& e) {
  if (presents_left <= 0) return;  // nothing left: it flees empty-handed
  if (current_map == last_map) play_theft_sound(e);
  presents_left -= 1;
  e.carrying = 1;
  if (current_map == last_map && due(ddm_timer, 0.99f)) {
    ddm_row = 1;
    ddm_timer.set(1150, false);
  }
}

// The first present lying in cell c that is not already on its way to the elf.
int32_t present_at(cell_xy c) {
  for (std::size_t i = 0; i < click_list.size(); ++i) {
    const click* p = click_list[i];
    if (p->present && !p->is_queued() && p->cell == c) return static_cast<int32_t>(i);
  }
  return -1;
}

// Reached its target: the pile, a present's cell, or the exit as an ordinary target.
void arrive(enemy& e, cell_xy c) {
  const cell_xy exit = exit_cells[current_map];
  const cell_xy pile = pile_cells[current_map];
  e.carrying = 0;
  e.fleeing = 1;
  grid->clear_marks();
  plan(e, c, exit);
  e.target = exit;

  if (c == pile) {
    take_from_pile(e);
    return;
  }
  if (const int32_t i = present_at(c); i >= 0) {
    e.carrying = 1;
    play_theft_sound(e);
    delete click_list[static_cast<std::size_t>(i)];
    click_list.erase(click_list.begin() + i);
    return;
  }
  // Nothing to take here: on to the exit (campaign rules) or the pile, unless
  // a present lies somewhere on the map.
  e.target = campaign_rules ? exit : pile;
  if (const int32_t p = nearest_present(e.position()); p >= 0) e.target = click_list[static_cast<std::size_t>(p)]->cell;
  plan(e, c, e.target);
  e.fleeing = 0;
}

}  // namespace

bool waypoint_step(enemy& e) {
  if (!grid || current_map < 0 || current_map >= max_maps) return false;
  const cell_xy c = grid->cell_from_point(e.position());
  const cell_xy exit = exit_cells[current_map];

  if (c == e.target) {
    if (e.fleeing) {
      e.target = exit;
      plan(e, c, exit);
    } else {
      arrive(e, c);
    }
  }
  if (c == exit && e.target == exit) return true;

  cell_xy next;
  if (e.pop_path_point(next)) e.start_leg(grid->cell_centre(next.x, next.y));
  return false;
}

void run_monster_pass() {
  for (std::size_t i = 0; i < enemy_list.size();) {
    enemy* e = enemy_list[i];
    if (e->at_leg_end() && waypoint_step(*e)) {
      grid->unmark_at(e->position());
      delete e;
      enemy_list.erase(enemy_list.begin() + static_cast<std::ptrdiff_t>(i));
      monsters_escaped += 1;
      continue;  // the next monster now stands at i
    }
    e->update();
    if (grid) grid->mark_at(e->position());
    ++i;
  }
}
