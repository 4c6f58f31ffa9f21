// A campaign map in the real window, started as the campaign starts it once the
// program has booted: map_match [map] (0 by default). Run from assets/. It
// names a cell where a tower may stand and reports on stdout, one line each,
// what the player would see happen: pages, the arrow's bobbing, the clock held,
// the tower in hand, a site placed (and the next cell to build on), the elf's
// cells, its work, the finished tower, the selection, the upgrade buttons and
// the in-game menu.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "app/startup_hooks.h"
#include "engine/game_clock.h"
#include "engine/scenes.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/elf.h"
#include "game/units/tower.h"
#include "screens/boot_loader.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

int map_number = 0;

struct watched {
  int page_open = 0;
  int paused = -1;
  int placing = 0;
  size_t towers = 0;
  cell_xy elf_cell{-1, -1};
  int working = 0;
  int built = 0;
  int selected = 0;
  int upgrades = 0;
  int menu = 0;
  int32_t arrow_at = 0;  // real time of the last arrow report
} seen;

void event(const char* what, int a = 0, int b = 0) {
  std::printf("%s %d %d\n", what, a, b);
  std::fflush(stdout);
}

int milli(float v) { return static_cast<int>(std::lround(v * 1000.0f)); }

bool under_a_button(vec2 p) {
  for (element* e : element_list)
    if (e->kind == kind_button && e->x - 0.03f < p.x && p.x < e->x + e->width + 0.03f && e->y - 0.03f < p.y &&
        p.y < e->y + e->height + 0.03f)
      return true;
  return false;
}

// The cell nearest the middle of the map where a tower may stand, a few cells
// away from the elf's home so that the walk shows.
void name_a_site() {
  const vec2 middle{1.0f, 0.85f};
  float best = 1e9f;
  vec2 site{};
  for (int32_t x = 1; x < grid_size - 1; ++x)
    for (int32_t y = 1; y < grid_size - 1; ++y) {
      const vec2 p = grid->cell_centre(x, y);
      if (!grid->can_build_at(p.x, p.y) || under_a_button(p)) continue;
      if (std::abs(x - elf_home.x) < 4 && std::abs(y - elf_home.y) < 4) continue;
      const float d = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
      if (d < best) {
        best = d;
        site = p;
      }
    }
  event("site", milli(site.x), milli(site.y));
}

void watch_update() {
  const int open = find_image("help_bg")->is_visible() ? 1 : 0;
  if (open && (!seen.page_open || help_index != seen.page_open - 1)) event("page", help_index);
  seen.page_open = open ? help_index + 1 : 0;
  // The bobbing runs on real time, as the page holds the game clock.
  if (open && !help_pulse.target.empty() && clock_diff(real_time(), seen.arrow_at) >= 50) {
    seen.arrow_at = real_time();
    event("arrow", static_cast<int>(std::lround(find_image(help_pulse.target.c_str())->y * 10000.0f)));
  }
  if (paused != seen.paused) event("paused", seen.paused = paused);
  if (placing_tower && !seen.placing) event("placing");
  seen.placing = placing_tower;
  if (tower_list.size() > seen.towers) {
    event("placed", milli(tower_list.back()->x), milli(tower_list.back()->y));
    name_a_site();  // the next one
  }
  seen.towers = tower_list.size();
  if (the_elf) {
    const cell_xy c = grid->cell_from_point(the_elf->position());
    if (!(c == seen.elf_cell)) event("elf", c.x, c.y);
    seen.elf_cell = c;
    if (the_elf->working && !seen.working) event("working");
    seen.working = the_elf->working;
  }
  const int built = !tower_list.empty() && tower_list[0]->type >= 1;
  if (built && !seen.built) event("built", tower_list[0]->type);
  seen.built = built;
  const int selected = selected_tower ? 1 : 0;
  if (selected != seen.selected) event("selected", selected);
  seen.selected = selected;
  const int upgrades = find_button("twr1")->is_visible() ? 1 : 0;
  if (upgrades != seen.upgrades) event("upgrades", upgrades);
  seen.upgrades = upgrades;
  const int menu = find_image("gamemenu0")->is_visible() ? 1 : 0;
  if (menu != seen.menu) event("menu", menu);
  seen.menu = menu;
}

// In place of the splash pictures: the boot load, then straight into the map.
void start_draw() {
  if (scene* s = find_scene("start")) s->active = 0;
  load_all_and_register_scenes();
  end_match();
  start_map_game(map_number);
  name_a_site();
  register_scene("watch", watch_update, nullptr);
}

void start_without_splashes() {
  if (scene* base = find_scene("base")) base->active = 0;
  register_scene("start", nullptr, start_draw);
}

}  // namespace

int main(int argc, char** argv) {
  map_number = argc > 1 ? std::atoi(argv[1]) : 0;
  if (map_number < 0 || map_number > 4) map_number = 0;
  install_layer_hooks();
  startup.start_logo_scene = start_without_splashes;
  app_main();
  app_shutdown();
  return 0;
}
