#pragma once
// What the real-window sandboxes share: a cell's centre, the monsters' walk
// from where they start to the pile and back, and the sweep of the fallen.
// They tear down as a match does, with end_match.
#include <cstddef>

#include "engine/effects.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_state.h"
#include "game/units/monster.h"

namespace sandbox {

inline vec2 centre(cell_xy c) { return grid->cell_centre(c.x, c.y); }

// What a monster's walk step did.
enum class step { on_its_leg, new_leg, turned_back, left };

// The waypoint step of a match in short: the next cell at each leg end; at
// the pile the monster turns back for the exit, carrying a present if asked;
// at the exit it leaves, and the caller frees it.
inline step walk(enemy& e, cell_xy exit, bool carry) {
  if (!e.at_leg_end()) return step::on_its_leg;
  cell_xy next;
  if (e.pop_path_point(next)) {
    e.start_leg(centre(next));
    return step::new_leg;
  }
  if (e.fleeing) return step::left;
  if (carry) e.set_present(true);
  else e.fleeing = 1;
  e.target = exit;
  find_path(grid->cell_from_point(e.position()), e.target, false, e.path);
  return step::turned_back;
}

// Frees the monsters that fell, each leaving its death effect; how many.
inline int sweep_fallen() {
  int fallen = 0;
  for (std::size_t i = 0; i < enemy_list.size();) {
    enemy* e = enemy_list[i];
    if (!e->dead) {
      ++i;
      continue;
    }
    start_effect("death", e->position(), false);
    delete e;
    enemy_list.erase(enemy_list.begin() + static_cast<std::ptrdiff_t>(i));
    ++fallen;
  }
  return fallen;
}

}  // namespace sandbox
