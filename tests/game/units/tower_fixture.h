#pragma once
// A balance of all 22 tower types, the clock held by the test, an empty combat
// world and stand-in particle effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stand_in_effects.h"
#include "common/working_folder.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/match/match_state.h"
#include "game/units/tower.h"

namespace tower_fixture {

// Every type of the tree in the order of "data\gameset.s".
constexpr int32_t all_types[tower_type_count] = {1,   11,  12,  13,  111,  112,  113,  121,
                                                 122, 123, 131, 132, 133,  1110, 1120, 1130,
                                                 1210, 1220, 1230, 1310, 1320, 1330};

inline const testing_support::stand_in_effects& effects() {
  static const testing_support::stand_in_effects stand_ins = {
      {"light_tower", 2001}, {"wind", 2002},     {"sound", 2003},   {"rocket_smoke", 2004},
      {"snowball", 2005},    {"laser1", 2006},   {"noise", 2007},   {"shot", 2008},
      {"rocket_stars", 2009}, {"light_splash", 2010}, {"rocket_splash", 2011}};
  return stand_ins;
}

class Towers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(effects().load(folder_));
    game_clock = 100000;
    animation_tower_rotate = 100;
    damage_multiplier = 1;
    player_money = 0;
    placing_tower = 0;
    selected_tower = nullptr;
    combat_world.entities.clear();
    combat_world.clear_actions();
    // Row i: damage 10 + i, money 100 x (i + 1), radius 0.3, pause 500, animation
    // 400, emitters every 300 ms, scale 1.5, and status ticks 1, 2, 3, 4.
    for (int32_t i = 0; i < tower_type_count; ++i)
      tower_types[i] = {all_types[i], 10 + i, 0.3f, 500, 400, 300, 100 * (i + 1), 1, 2, 3, 1.5f, 4};
  }
  void TearDown() override {
    for (tower* t : towers_) delete t;
    combat_world.entities.clear();
    combat_world.clear_actions();
    clear_effects();
  }

  static int32_t row_index(int32_t id) {
    for (int32_t i = 0; i < tower_type_count; ++i)
      if (tower_types[i].id == id) return i;
    return -1;
  }
  static tower_type& row(int32_t id) { return tower_types[row_index(id)]; }

  // A tower at `point`, freed by the fixture.
  tower& make_tower(vec2 point = {1.0f, 0.75f}) {
    towers_.push_back(new tower(point));
    return *towers_.back();
  }
  // A working tower of that type: the elf's jobs along its path done.
  tower& tower_of(int32_t type, vec2 point = {1.0f, 0.75f}) {
    tower& t = make_tower(point);
    t.next_type = type;
    t.set_type();
    return t;
  }

  // How many running effects of that name.
  static int running(const char* name) { return effects().running(name); }

  // A monster's record at (x, y) with a small box.
  static uint32_t monster_at(float x, float y, int32_t life = 1000) {
    hitdata d;
    d.life = life;
    const float pos[3] = {x, y, 0};
    const float lo[3] = {x - 0.02f, y - 0.03f, -1};
    const float hi[3] = {x + 0.02f, y + 0.03f, 1};
    return combat_world.add_entity(d, lo, hi, pos);
  }

  testing_support::working_folder folder_;
  std::vector<tower*> towers_;
};

}  // namespace tower_fixture
