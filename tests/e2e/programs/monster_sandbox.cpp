// Monsters in the real window, on a map of the game. Run from assets/:
//   monster_sandbox [map]
// Map 0 (the default): monsters sled from the exit along a path toward the
// present pile and back, leaving tracks; a thrower beside the path pelts the
// nearest one with snowballs, every fourth one freezing. Map 4: the snowman
// stands by the pile; a click on it wakes it while a monster is in its reach.
// One line per event goes to stdout for the real-window test.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/balance/gameset.h"
#include "game/combat/shots.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "game/units/snowman.h"
#include "sandbox.h"

namespace {

int sandbox_map = 0;
constexpr int max_monsters = 6;
timer sandbox_spawn_timer;
timer fire_timer;
int balls_fired = 0;
int killed = 0;
uint8_t reported_reach = 0;
int32_t last_act_start = 0;
uint8_t last_throws = 0;
timer report_timer;
const vec2 thrower(0.95f, 0.62f);  // map 0: just off the path's middle

void event(const char* what, int value = 0) {
  std::printf("%s %d\n", what, value);
  std::fflush(stdout);
}

void spawn() {
  path route;
  find_path(exit_cells[current_map], pile_cells[current_map], false, route);
  if (route.empty()) return;
  // On the snowman's map the monsters start a few cells before the pile.
  cell_xy from = exit_cells[current_map];
  if (sandbox_map == 4 && route.size() > 6) from = route[route.size() - 6];
  auto* e = new enemy(sandbox::centre(from), enemy_list.size() % 4 == 3);
  e->target = pile_cells[current_map];
  find_path(from, e->target, false, e->path);
  enemy_list.push_back(e);
  event("spawn", e->kind);
}

// The monster walks on; at the pile it takes a present and heads back; at the
// exit it goes.
bool walk(enemy& e) {
  switch (sandbox::walk(e, exit_cells[current_map], true)) {
    case sandbox::step::new_leg:
      event("leg", e.direction);
      break;
    case sandbox::step::turned_back:
      event("carrying");
      break;
    case sandbox::step::left:
      return false;
    case sandbox::step::on_its_leg:
      break;
  }
  return true;
}

void fire() {
  if (fire_timer.progress() < 1.0f) return;
  int32_t i = nearest_free_enemy(thrower);
  if (i < 0) return;
  const enemy* e = enemy_list[static_cast<std::size_t>(i)];
  hitdata payload;
  payload.damage = 5;
  if (++balls_fired % 4 == 0) payload.stopped = 100;  // a second
  combat_world.add_action(
      new BulletSnowBall<MyEntity>(thrower, {e->x, e->y - 0.03f}, payload, 1.0f));
}

void watch_snowman() {
  if (!the_snowman) return;
  if (!reported_reach && the_snowman->target_id) {
    reported_reach = 1;
    event("in_reach");
  }
  if (zzz_effect == 0 && the_snowman->cooldown_timer.progress() > 0.999)
    zzz_effect = start_effect("zzz", {1.3706f, 0.1758f}, true);
  if (the_snowman->act_timer.start != last_act_start) {
    last_act_start = the_snowman->act_timer.start;
    event("woke");
  }
  const uint8_t throws = the_snowman->threw_first + the_snowman->threw_second;
  if (throws > last_throws) event("throw", throws);
  last_throws = throws;
}

void update_sandbox() {
  update_effects();
  update_trash();
  if (sandbox_map == 4) update_snowman();
  watch_snowman();
  if (sandbox_map == 0) fire();

  for (std::size_t i = 0; i < enemy_list.size();) {
    enemy* e = enemy_list[i];
    if (!walk(*e)) {
      delete e;
      enemy_list.erase(enemy_list.begin() + static_cast<std::ptrdiff_t>(i));
      event("escaped");
      continue;
    }
    const uint8_t was_frozen = e->frozen;
    e->update();
    if (e->frozen && !was_frozen) event("frozen");
    ++i;
  }
  combat_world.update();
  for (int fallen = sandbox::sweep_fallen(); fallen > 0; --fallen) event("killed", ++killed);

  if (report_timer.progress() >= 1.0f) event("tracks", static_cast<int>(trash_list.size()));
  if (sandbox_spawn_timer.progress() >= 1.0f && enemy_list.size() < max_monsters) spawn();
}

void draw_sandbox() {
  draw_texture(sandbox_map == 4 ? "ingamef_back" : "ground_01", rgba(), 0, 0, 2.0f, 1.5f);
  draw_trash();
  if (the_snowman) the_snowman->draw(1);
  std::vector<enemy*> by_depth(enemy_list);
  std::sort(by_depth.begin(), by_depth.end(), [](const enemy* a, const enemy* b) { return a->y < b->y; });
  for (enemy* e : by_depth) e->draw(1);
  for (auto* a : combat_world.actions) a->draw();
  draw_effects();
  if (sandbox_map == 0) draw_texture("trees_01", rgba(), 0, 0, 2.0f, 1.5f);
}

void load_pictures() {
  load_textures("hand, dot", "tex\\hud\\");
  load_textures("ground_01, ingamef_back, trees_01, spark", "tex\\map\\");
  load_textures("shadow", "tex\\towers\\");
  load_textures(
      "char0, char1, char2, char3, char0_a, char1_a, char2_a, char3_a, enemy_sh, term0, term1, "
      "kristall, snowman, sled, sled_gremlin, sled_gnom, sled_troll, sled_elf",
      "tex\\enemy\\");
  load_textures("snowball, death, poisson0, poisson1, slow0, snow, star02, stroika1, z", "tex\\sprite\\");
}

}  // namespace

int main(int argc, char** argv) {
  sandbox_map = argc > 1 && std::atoi(argv[1]) == 4 ? 4 : 0;
  create_window();
  create_device();
  load_pictures();
  load_effects();
  load_gameset(sandbox_map);
  grid = new map_grid;
  grid->load(sandbox_map);
  if (sandbox_map == 4) {
    the_snowman = new snowman({1.36f, 0.21f});
    last_act_start = the_snowman->act_timer.start;
  }

  sandbox_spawn_timer.set(1200, true);
  fire_timer.set(600, true);
  report_timer.set(1000, true);
  register_scene("sandbox", update_sandbox, draw_sandbox);
  message_loop();

  end_match();
  app_shutdown();
  return 0;
}
