#pragma once
// A small match for the monster rules: an open 40 x 40 field as the grid, map 1
// (campaign rules, pile far from the exit) unless a test picks another, monsters
// of a fixed life, and both lists emptied and freed after each test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/combat/world.h"
#include "game/game_fixtures.h"
#include "game/map/path_finding.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "platform/null_device.h"

struct monster_rules_test : ::testing::Test {

  static constexpr cell_xy exit{2, 2};
  static constexpr cell_xy pile{20, 20};

  void SetUp() override {
    platform::set_current_device(&dev);
    field.open_field();
    game_clock = 100000;
    for (int32_t m = 0; m < max_maps; ++m) {
      exit_cells[m] = exit;
      pile_cells[m] = pile;
    }
    play_map(1);
    for (auto& row : monster_types) row = {0, 1.0f, 50, 1.0f, 10};
    combat_world.entities.clear();
    combat_world.clear_actions();
    player_money = 0;
    presents_left = 6000;
    monsters_escaped = 0;
    monsters_created = 0;
    bonus_wait = 10000;
    storm_active = 0;
    help_on = 0;
    reset_help_seen();
    for (int32_t& slot : picked_types) slot = -1;
    std::srand(1);
  }
  void TearDown() override {
    for (enemy* e : enemy_list) delete e;
    enemy_list.clear();
    for (click* c : click_list) delete c;
    click_list.clear();
    clear_trash();
    clear_effects();
    platform::set_current_device(nullptr);
  }

  // Map 4 plays the pile defence: no campaign rules, six presents.
  static void play_map(int32_t map, bool waves = true) {
    current_map = map;
    wave_mode = waves ? 1 : 0;
    campaign_rules = waves && map < 4 ? 1 : 0;
  }

  vec2 centre(cell_xy c) const { return field.centre(c.x, c.y); }

  // A monster standing at the end of its leg in cell `at`, owned by enemy_list.
  enemy& monster_at(cell_xy at, bool boss = false) {
    enemy* e = new enemy(centre(at), boss);
    enemy_list.push_back(e);
    return *e;
  }
  // A present lying in cell `at`, owned by click_list.
  click& present_at(cell_xy at) {
    click* c = new click(centre(at), true);
    c->cell = at;
    click_list.push_back(c);
    return *c;
  }
  static bool seen_page(const char* file) {
    for (int32_t i = 0; i < help_file_count; ++i)
      if (std::string(help_files[i]) == file) return help_seen[i] != 0;
    return false;
  }

  platform::null_device dev;
  game_fixtures::grid_scope field;
};
