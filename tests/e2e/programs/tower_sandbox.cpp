// Towers in the real window, on a map with the shipped balance. Run from assets/:
//   tower_sandbox [map]   (map 1 by default)
// Monsters sled toward the present pile and back to the exit; beside their
// path stand a building site and a tower of every type, each working as in a
// match: it picks the nearest monster in range, turns toward it and fires.
// One line per event goes to stdout for the real-window test:
//   tower <type> <x> <y>   where it stands, in thousandths of the logical screen
//   fire <type>            the tower of that type added shots to the world
//   turn <type> <notches>  its facing changed by that many notches clockwise (1..7)
//   killed <count>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "game/units/tower.h"
#include "sandbox.h"

namespace {

int sandbox_map = 1;  // the map with room for a tower of every type beside its path
constexpr int max_monsters = 10;
constexpr int32_t sandbox_types[] = {1,    11,   12,   13,   111,  112,  113,  121,  122,  123,
                                     131,  132,  133,  1110, 1120, 1130, 1210, 1220, 1230, 1310,
                                     1320, 1330};
timer spawn_timer_;
int killed = 0;

void event(const char* what, int a, int b = -1) {
  if (b < 0) std::printf("%s %d\n", what, a);
  else std::printf("%s %d %d\n", what, a, b);
  std::fflush(stdout);
}

// "ground_01" to "ground_04", "trees_01" to "trees_04".
std::string map_picture(const char* stem) { return stem + std::string("_0") + std::to_string(sandbox_map + 1); }

using sandbox::centre;

// Monsters start at five points spread along the path in turn, so that every
// tower soon has one in range.
void spawn() {
  static int spawned = 0;
  path route;
  find_path(exit_cells[sandbox_map], pile_cells[sandbox_map], false, route);
  if (route.empty()) return;
  const cell_xy from = route[route.size() * std::size_t(spawned % 5) / 5];
  auto* e = new enemy(centre(from), spawned % 5 == 4);
  ++spawned;
  e->target = pile_cells[sandbox_map];
  find_path(from, e->target, false, e->path);
  enemy_list.push_back(e);
}

// At the pile the monster turns back empty-handed, at the exit it goes.
bool walk(enemy& e) { return sandbox::walk(e, exit_cells[sandbox_map], false) != sandbox::step::left; }

// Towers beside the path, spread along it, none on the path itself and none
// next to another, so every one of them gets monsters in its range.
void place_towers() {
  path route;
  find_path(exit_cells[sandbox_map], pile_cells[sandbox_map], false, route);
  auto on_route = [&](cell_xy c) {
    return std::any_of(route.begin(), route.end(), [&](cell_xy r) { return r.x == c.x && r.y == c.y; });
  };
  std::vector<cell_xy> taken;
  auto crowded = [&](cell_xy c) {
    return std::any_of(taken.begin(), taken.end(),
                       [&](cell_xy t) { return std::abs(t.x - c.x) < 2 && std::abs(t.y - c.y) < 2; });
  };
  const int count = int(sizeof sandbox_types / sizeof sandbox_types[0]) + 1;
  const std::size_t stride = std::max<std::size_t>(1, route.size() / count);
  const cell_xy sides[] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 2}, {-2, -2}, {2, -2}, {-2, 2}};
  for (std::size_t pass = 0; pass < stride && int(taken.size()) < count; ++pass) {
    for (std::size_t i = pass; i < route.size() && int(taken.size()) < count; i += stride) {
      for (cell_xy d : sides) {
        const cell_xy s{route[i].x + d.x, route[i].y + d.y};
        if (s.x < 0 || s.y < 0 || s.x >= grid_size || s.y >= grid_size) continue;
        const vec2 p = centre(s);
        if (on_route(s) || crowded(s) || !grid->can_build_at(p.x, p.y)) continue;
        taken.push_back(s);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const vec2 p = centre(taken[i]);
    grid->add_tower_at(p);
    auto* t = new tower(p);
    // The first stays a building site; the others are built at once.
    if (i > 0) {
      t->next_type = sandbox_types[i - 1];
      t->set_type();
    }
    tower_list.push_back(t);
    std::printf("tower %d %d %d\n", t->type, int(p.x * 1000), int(p.y * 1000));
  }
  std::fflush(stdout);
}

void update_towers() {
  for (tower* t : tower_list) {
    const std::size_t before = combat_world.actions.size();
    const int32_t dir = t->dir;
    t->update();
    if (combat_world.actions.size() > before) event("fire", t->type);
    if (t->dir != dir) event("turn", t->type, (t->dir - dir + 8) % 8);
  }
}

void update_sandbox() {
  update_effects();
  update_towers();
  for (std::size_t i = 0; i < enemy_list.size();) {
    enemy* e = enemy_list[i];
    if (!walk(*e)) {
      delete e;
      enemy_list.erase(enemy_list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    e->update();
    ++i;
  }
  combat_world.update();
  for (int fallen = sandbox::sweep_fallen(); fallen > 0; --fallen) event("killed", ++killed);
  update_trash();
  if (spawn_timer_.progress() >= 1.0f && enemy_list.size() < max_monsters) spawn();
}

void draw_sandbox() {
  draw_texture(map_picture("ground").c_str(), rgba(), 0, 0, 2.0f, 1.5f);
  draw_trash();
  set_draw_colour(rgba());
  std::vector<cgobj*> by_depth(enemy_list.begin(), enemy_list.end());
  by_depth.insert(by_depth.end(), tower_list.begin(), tower_list.end());
  std::sort(by_depth.begin(), by_depth.end(), [](const cgobj* a, const cgobj* b) { return a->y < b->y; });
  for (cgobj* o : by_depth) o->draw(1);
  for (auto* a : combat_world.actions) a->draw();
  draw_effects();
  draw_texture(map_picture("trees").c_str(), rgba(), 0, 0, 2.0f, 1.5f);
}

void load_pictures() {
  load_textures((map_picture("ground") + ", " + map_picture("trees") + ", spark").c_str(), "tex\\map\\");
  std::string towers = "shadow, tower_st, star_111u, star_121u, star_131u, rocket0, rocket1, lighting1";
  for (int32_t type : sandbox_types) towers += ", " + tower_picture(type);
  load_textures(towers.c_str(), "tex\\towers\\");
  load_textures(
      "char0, char1, char2, char3, char0_a, char1_a, char2_a, char3_a, enemy_sh, term0, term1, "
      "kristall, sled, sled_gremlin, sled_gnom, sled_troll",
      "tex\\enemy\\");
  load_textures(
      "bpart0 death laser0 laser1 laser2 ligh01 ligh02 ligh03 ligh1 ligh2 noise0 poisson0 "
      "poisson1 power_up0 rocket_stars slow0 smoke snow snow_03 snowball sound0 star02 wind z",
      "tex\\sprite\\");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) sandbox_map = std::atoi(argv[1]);
  create_window();
  create_device();
  load_pictures();
  load_effects();
  load_gameset(sandbox_map);
  // Tough monsters, so that they pass every tower before they fall.
  monster_types[0].life = 1500;
  monster_types[3].life = 6000;
  grid = new map_grid;
  grid->load(sandbox_map);
  place_towers();
  spawn_timer_.set(700, true);
  register_scene("sandbox", update_sandbox, draw_sandbox);
  message_loop();

  end_match();
  app_shutdown();
  return 0;
}
