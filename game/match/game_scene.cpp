#include "game/match/game_scene.h"

#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/bonuses.h"
#include "game/match/elf_cycle.h"
#include "game/match/end_checks.h"
#include "game/match/game_scene_draw.h"
#include "game/match/hud.h"
#include "game/match/kills.h"
#include "game/match/map_input.h"
#include "game/match/match_state.h"
#include "game/match/sleep_effect.h"
#include "game/match/spawning.h"
#include "game/match/survive_clock.h"
#include "game/match/tutorial.h"
#include "game/match/waypoints.h"
#include "game/units/decorations.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"

namespace {
constexpr int32_t last_map_without_snowman = 3;
}  // namespace

// The order matters: the grid's marks are cleared, then set again under the
// pickups, the monsters and the elf, so that a tower cannot be placed on them by
// the click that follows.
void update_game_scene() {
  // A finished match stands behind its dialog, whatever brought the clock back
  // (the focus, the device, the menu): only Esc opens the menu over it.
  if (end_dialog_shown()) {
    pause_clock();
    on_escape_key();
    hold_buttons_under_cover();
    return;
  }
  on_escape_key();
  update_sleep_effect();
  on_right_click();
  update_effects();
  tick_survive_clock();
  update_bonus_slots();
  for (tower* t : tower_list) t->update();
  if (current_map > last_map_without_snowman) update_snowman();
  if (grid) grid->clear_marks();
  run_pickup_pass(!map_covered());
  run_monster_pass();
  combat_world.update();
  run_dead_monster_pass();
  run_elf_pass();
  on_map_left_click();
  run_storm_kill();
  run_spawning();
  update_trash();
  update_sleeps();
  run_end_checks();
  hold_buttons_under_cover();
}

void draw_game_scene() {
  set_clock_hands();
  draw_map_background();
  draw_sleigh();
  draw_trash();
  set_bonus_buttons();
  update_upgrade_buttons();
  draw_selected_tower_rings();
  draw_pile_map();
  draw_objects_by_depth();
  draw_shots();
  draw_placement_ghost();
  draw_effects();
  draw_foreground();
  draw_pickups_over_foreground();
  blink_hud_lights();
  add_sparkles();
  draw_sleeps();
  set_hud_counters();
}
