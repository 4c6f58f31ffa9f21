#pragma once
// The heavy survive match that bench_match and match_window measure, built by
// the game's own operations: the survive set-up with the balance of
// bench/data/gameset.s (200 monsters, enough money), towers placed by the map
// click's build step on every block that takes one (up to 60), finished by the
// elf's job step and grown along the tree, one type after another, so every
// family fires. Monsters, shots, effects and decorations then come from the
// match itself as it runs.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/effects.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/map_input.h"
#include "game/match/match_state.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/tower.h"
#include "game/units/decorations.h"
#include "ui/element.h"

namespace heavy_match {

namespace fs = std::filesystem;

constexpr int32_t tower_limit = 60;
constexpr std::size_t monster_goal = 200;

// Every type of the tree, in the order the towers take them.
constexpr int32_t tower_types_in_turn[] = {1,    11,   12,   13,   111,  112,  113,  121,  122,  123,  131,
                                           132,  133,  1110, 1120, 1130, 1210, 1220, 1230, 1310, 1320, 1330};

// A working folder that is our assets/ with the bench's own data files in
// place of those of the same name: everything else is linked, nothing copied.
class bench_folder {
 public:
  bench_folder(const fs::path& assets, const fs::path& bench_data) {
    char pattern[] = "/tmp/frostmarrow-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    root_ = pattern;
    for (const auto& entry : fs::directory_iterator(assets))
      if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    fs::create_directory(root_ / "data");
    for (const auto& entry : fs::directory_iterator(assets / "data")) {
      const fs::path own = bench_data / entry.path().filename();
      const fs::path target = fs::exists(own) ? own : entry.path();
      if (fs::is_directory(target)) fs::create_directory_symlink(target, root_ / "data" / entry.path().filename());
      else fs::create_symlink(target, root_ / "data" / entry.path().filename());
    }
  }
  ~bench_folder() {
    std::error_code ec;
    fs::remove_all(root_, ec);  // the links go, not what they point at
  }
  bench_folder(const bench_folder&) = delete;
  bench_folder& operator=(const bench_folder&) = delete;

  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

inline bool near_cell(cell_xy a, cell_xy b, int32_t cells) {
  return std::abs(a.x - b.x) <= cells && std::abs(a.y - b.y) <= cells;
}

// A block that takes a tower, clear of the ends of the monsters' way, the
// elf's home and the HUD's buttons (a click there would press the button).
inline bool good_site(int32_t x, int32_t y) {
  const vec2 p = grid->cell_centre(x, y);
  if (p.x < 0.05f || p.x > 1.95f || p.y < 0.05f || p.y > 1.45f) return false;
  const cell_xy c{x, y};
  if (near_cell(c, exit_cells[current_map], 2) || near_cell(c, pile_cells[current_map], 2) ||
      near_cell(c, elf_home, 2))
    return false;
  if (!grid->can_build_at(p.x, p.y)) return false;
  for (element* e : element_list)
    if (e->kind == kind_button && e->is_visible() && e->x - 0.02f < p.x && p.x < e->x + e->width + 0.02f &&
        e->y - 0.02f < p.y && p.y < e->y + e->height + 0.02f)
      return false;
  return true;
}

// Every cell where a tower could be placed now, row by row.
inline std::vector<vec2> building_sites() {
  std::vector<vec2> sites;
  for (int32_t x = 0; x < grid_size; ++x)
    for (int32_t y = 0; y < grid_size; ++y)
      if (good_site(x, y)) sites.push_back(grid->cell_centre(x, y));
  return sites;
}

// The tower grown from the basic tower to `type`, one upgrade at a time, each
// taken as the elf's finished job takes it.
inline void grow_to(tower& t, int32_t type) {
  for (int32_t level = 10; level <= 1000; level *= 10) {
    if (type < level) return;
    int32_t digits = type;
    while (digits >= level * 10) digits /= 10;
    t.choose_upgrade(digits % 10 == 0 ? 1 : digits % 10);
    t.set_type();
  }
}

// Places towers on the free blocks (up to 60) but `keep_free` of them, the
// elf builds them all, and each grows into the next type of the tree. Returns
// how many stand.
inline int32_t build_towers(std::size_t keep_free = 0) {
  int32_t built = 0;
  while (built < tower_limit) {
    const std::vector<vec2> sites = building_sites();
    if (sites.size() <= keep_free) break;
    placing_tower = 1;
    if (!build_tower_at(sites.front())) break;
    ++built;
  }
  placing_tower = 0;
  while (the_elf->has_jobs()) elf_finish_job(*the_elf);
  int32_t i = 0;
  for (tower* t : tower_list) grow_to(*t, tower_types_in_turn[i++ % std::size(tower_types_in_turn)]);
  return built;
}

// What stands on the map now.
struct census {
  std::size_t monsters = 0, towers = 0, shots = 0, effects = 0, decorations = 0;
};

inline census count() {
  return {enemy_list.size(), tower_list.size(), combat_world.actions.size(), live_effects.size(),
          trash_list.size() + sleep_list.size()};
}

// Full of monsters and long enough under way (`fill_ms`) for them to stand all
// along their paths; a match that never fills up counts after ten minutes.
inline bool under_way(int32_t game_ms_since_start, int32_t fill_ms = 60000) {
  if (game_ms_since_start > 600000) return true;
  return enemy_list.size() >= monster_goal && game_ms_since_start > fill_ms;
}

}  // namespace heavy_match
