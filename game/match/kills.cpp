#include "game/match/kills.h"

#include <cstddef>
#include <cstdlib>

#include "engine/effects.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"

namespace {

constexpr int32_t last_map = 4;

bool first_map_tutorial() { return help_on && current_map == 0; }

cell_xy cell_under(vec2 point) { return grid ? grid->cell_from_point(point) : cell_xy{}; }

// The present falls on the cell the carrier was walking to, and the nearest
// monster with free hands goes for it.
void drop_present(const enemy& dead) {
  click* p = new click(dead.leg_end, true);
  p->cell = cell_under(dead.leg_end);
  click_list.push_back(p);

  if (const int32_t i = nearest_free_enemy(dead.leg_end); i >= 0) {
    enemy& e = *enemy_list[static_cast<std::size_t>(i)];
    e.target = p->cell;
    find_path(cell_under(e.leg_end), e.target, false, e.path);
  }
  if (first_map_tutorial()) show_help("data\\help\\6_present.s");
}

void drop_bonus(const enemy& dead) { click_list.push_back(new click(dead.leg_end, false)); }

// The first map drops bonuses only to teach them; elsewhere one kill in
// bonus_factor, at most one per wave in a campaign match.
void maybe_drop_bonus(const enemy& dead) {
  if (current_map == 0) {
    if (help_on && wave_index > 1) {
      show_help("data\\help\\9_bonus.s");
      drop_bonus(dead);
    }
    return;
  }
  const int32_t factor = campaign_rules ? bonus_factor_c : bonus_factor;
  if (factor < 1) return;  // a factor below 1 in the balance drops nothing
  const int32_t r = std::rand() % factor;
  if (!wave_mode) bonus_dropped = 0;
  if (r == 0 && !bonus_dropped) {
    bonus_dropped = 1;
    drop_bonus(dead);
  }
}

}  // namespace

void run_dead_monster_pass() {
  for (std::size_t i = 0; i < enemy_list.size();) {
    enemy* e = enemy_list[i];
    if (!e->dead) {
      ++i;
      continue;
    }
    if (e->carrying) drop_present(*e);
    else maybe_drop_bonus(*e);

    e->world->remove(e->entity_id);
    start_effect("death", e->position(), false);
    enemy_list.erase(enemy_list.begin() + static_cast<std::ptrdiff_t>(i));
    delete e;
    if (current_map == last_map && due(ddm_timer, 0.99f)) {
      ddm_row = 0;
      ddm_timer.set(1100, false);
    }
    // The next monster now stands at i.
  }
}

void run_storm_kill() {
  if (!storm_active || enemy_list.empty() || !due(storm_kill_timer, 0.99f)) return;
  enemy_list[static_cast<std::size_t>(std::rand()) % enemy_list.size()]->dead = 1;
  storm_kill_timer.restart();
}
