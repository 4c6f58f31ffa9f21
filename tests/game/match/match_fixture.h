#pragma once
// A match of the real game on the headless driver: campaign map N set up and
// torn down as the screens do it, with our content. Stand-ins for the screens
// open the in-game menu and the end dialogs as the screens do: shown over the
// map, and the clock paused.
#include <gtest/gtest.h>

#include <vector>

#include "common/match_driver.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/scenes.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/game_scene.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

class match_scene : public ::testing::Test {
 public:
  void SetUp() override {
    load_effects();  // the shipped ones: an earlier case may have loaded stand-ins
    start(0);
  }
  void TearDown() override { finish(); }

  // The real set-up of a campaign map, with its first page put away and no
  // monster let in, so that each test brings only what it looks at.
  void start(int32_t map) {
    if (!find_scene("game")) d.register_match_scenes();
    d.frame();  // the game clock takes up the driver's time before any timer is set
    start_map_game(map);
    disable_help();
    wave_gate.set(1 << 30, false);
    placing_tower = 0;
    screens.open_game_menu = [] { show_over_map("gamemenu0"); };
    screens.show_win_dialog = [] { show_over_map("win_bg"); };
    screens.show_lose_dialog = [] { show_over_map("lose_bg"); };
  }

  void finish() {
    end_match();
    screens = screen_calls{};
  }

  static void show_over_map(const char* image_name) {
    find_image(image_name)->fade_in();
    pause_clock();
  }

  // The centre of a cell where a tower may stand, with no button over it and at
  // least `away` cells from every cell in `taken` (both coordinates).
  static vec2 building_cell(std::vector<cell_xy> taken = {}, int32_t away = 3) {
    taken.push_back(elf_home);
    for (int32_t x = 1; x < grid_size - 1; ++x)
      for (int32_t y = 1; y < grid_size - 1; ++y) {
        const vec2 p = grid->cell_centre(x, y);
        if (p.x < 0.05f || p.x > 1.95f || p.y < 0.3f || p.y > 1.4f) continue;
        if (!grid->can_build_at(p.x, p.y) || under_a_button(p)) continue;
        bool near = false;
        for (cell_xy t : taken) near = near || (std::abs(t.x - x) < away && std::abs(t.y - y) < away);
        if (!near) return p;
      }
    ADD_FAILURE() << "no cell to build on";
    return {};
  }

  static bool under_a_button(vec2 p) {
    for (element* e : element_list)
      if (e->kind == kind_button && e->x - 0.02f < p.x && p.x < e->x + e->width + 0.02f && e->y - 0.02f < p.y &&
          p.y < e->y + e->height + 0.02f)
        return true;
    return false;
  }

  static cell_xy cell_at(vec2 p) { return grid->cell_from_point(p); }

  // Holds the tower in hand and places it at `p`.
  void build_at(vec2 p) {
    placing_tower = 1;
    d.click(p.x, p.y);
  }

  // Frames until the elf stands idle at home with nothing to do.
  bool elf_idle_at_home(uint32_t ms = 20000) {
    return d.run_until(
        [] {
          return !the_elf->has_jobs() && !the_elf->working && the_elf->at_leg_end() &&
                 cell_at(the_elf->position()) == elf_home;
        },
        ms);
  }

  testing_support::match_driver d{testing_support::match_driver::options{.seed = 7u}};
};
