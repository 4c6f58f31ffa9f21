#pragma once
// The match screen of the tutorial fixture with the bonus records at their
// start, stand-in particle effects told apart by their lengths, and the lists a
// bonus touches emptied afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/stand_in_effects.h"
#include "engine/effects.h"
#include "game/balance/game_texts.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/match/bonus_records.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"
#include "tutorial_fixture.h"

class bonus_test : public tutorial_test {
 protected:
  static const testing_support::stand_in_effects& effects() {
    static const testing_support::stand_in_effects stand_ins = {
        {"bonus", 3001}, {"buran", 3002}, {"power_up", 3003}};
    return stand_ins;
  }

  void SetUp() override {
    tutorial_test::SetUp();
    ASSERT_TRUE(effects().load(folder));
    const int32_t durations[bonus_kind_count] = {8000, 6000, 10000, 5000, 0};
    for (int32_t k = 0; k < bonus_kind_count; ++k) {
      bonus_durations[k] = durations[k];
      bonuses[k] = bonus{};
      bonuses[k].kind = k;
    }
    storm_kill_timer = {700, 0, 0, 1};
    damage_multiplier = 1;
    slow_factor = 1.0f;
    storm_active = 0;
    for (auto& row : monster_types) row = {0, 1.0f, 50, 1.0f, 10};
    for (int32_t i = 0; i < string_slot_count; ++i)
      std::snprintf(strings_table[i], string_slot_size, "line %d", static_cast<int>(i));
  }
  void TearDown() override {
    for (enemy* e : enemy_list) delete e;
    for (tower* t : tower_list) delete t;
    for (click* c : click_list) delete c;
    enemy_list.clear();
    tower_list.clear();
    click_list.clear();
    combat_world.entities.clear();
    combat_world.clear_actions();
    clear_sleeps();
    clear_effects();
    tutorial_test::TearDown();
  }

  // How many running effects of that name.
  static int running(const char* name) { return effects().running(name); }

  // Game time moves on; the bonuses update once.
  static void tick(int32_t ms) {
    game_clock += ms;
    for (bonus& b : bonuses) b.update();
  }
};
