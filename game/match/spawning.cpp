#include "game/match/spawning.h"

#include <cstdlib>

#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"

namespace {

bool map_in_table() { return current_map >= 0 && current_map < max_maps; }

// Survive counts bosses by the whole match; 0 between them means none.
bool survive_boss_due() {
  if (monsters_created == 0 || monsters_between_boss == 0) return false;
  return static_cast<uint32_t>(monsters_created) % static_cast<uint32_t>(monsters_between_boss) == 0;
}

// The regular monster wave_spawned counts heads for the pile when its flag is set.
bool flag_of_this_monster() {
  return wave_spawned >= 0 && wave_spawned < present_flag_count && present_flags[wave_spawned] != 0;
}

// A present lying on the map, not yet on its way home, draws the monster to it.
void aim_at_lying_present(enemy& e) {
  const int32_t i = nearest_present(e.position());
  if (i >= 0) e.target = click_list[static_cast<std::size_t>(i)]->cell;
}

}  // namespace

void advance_wave() {
  wave_index += 1;
  bonus_dropped = 0;
  if (wave_index >= 0 && wave_index < static_cast<int32_t>(wave_list.size()))
    deal_present_flags(wave_list[static_cast<std::size_t>(wave_index)]);
  wave_bosses = 0;
  wave_spawned = 0;
  wave_carriers = 0;
}

void run_spawning() {
  if (!due(spawn_timer, 0.99f) || storm_active || !due(wave_gate, 0.999f)) return;
  if (campaign_rules && !due(first_raid_hold, 0.999f)) return;

  bool create = false;
  bool boss = false;
  if (!wave_mode) {
    // Taken without sign, as the list's own size is.
    create = enemy_list.size() < static_cast<uint32_t>(monsters_max);
  } else if (wave_index >= 0 && wave_index < static_cast<int32_t>(wave_list.size())) {
    const wave& w = wave_list[static_cast<std::size_t>(wave_index)];
    if (wave_spawned < wave_regulars(w)) {
      wave_spawned += 1;
      create = true;
    } else if (wave_bosses < w.boss) {
      wave_bosses += 1;
      create = boss = true;
    } else if (enemy_list.empty()) {
      advance_wave();  // this opportunity is spent on the advance
    }
  }
  spawn_timer.restart();
  if (create) create_monster(boss);
}

void create_monster(bool boss) {
  if (!grid || !map_in_table()) return;
  if (help_on && current_map == 0 && enemy_list.empty()) show_help("data\\help\\12_firstmonster.s");

  const cell_xy pile = pile_cells[current_map];
  const cell_xy exit = exit_cells[current_map];
  const cell_xy start = campaign_rules ? pile : exit;
  if (!wave_mode) boss = survive_boss_due();

  enemy* e = new enemy(grid->cell_centre(start.x, start.y), boss);
  enemy_list.push_back(e);

  if (!wave_mode) {
    // Survive deals no flags: every monster is after the pile, or after a
    // present lying on the map.
    e->target = pile;
    aim_at_lying_present(*e);
  } else {
    const bool to_pile = boss ? std::rand() % 100 <= monster_with_present : flag_of_this_monster();
    if (to_pile) {
      e->target = pile;
      wave_carriers += 1;
    } else {
      e->target = exit;
      aim_at_lying_present(*e);
    }
  }
  find_path(grid->cell_from_point(e->position()), e->target, false, e->path);
  monsters_created += 1;
}
