#pragma once
// A scripted clock, hand-made combat records and stand-in particle effects
// (one for every effect a shot can start) for the shot tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stand_in_effects.h"
#include "common/working_folder.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/combat/world.h"
#include "platform/particles/magic.h"

namespace shot_fixtures {

inline const testing_support::stand_in_effects& effects() {
  static const testing_support::stand_in_effects stand_ins = {
      {"snowball", 1001}, {"shot", 1002},          {"laser1", 1003},       {"noise", 1004},
      {"light_splash", 1005}, {"rocket_splash", 1006}, {"rocket_stars", 1007}};
  return stand_ins;
}

class Shots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(effects().load(folder_));
    game_clock = 10000;
  }
  void TearDown() override {
    clear_effects();
    w.clear_actions();
  }

  // How many running effects of that name.
  static int running(const char* name) { return effects().running(name); }

  // The scale factor a running effect was started with.
  static float scale_of(int32_t handle) {
    for (const auto& r : live_effects)
      if (r.handle == handle) return Magic_GetScale(handle) / r.scale;
    return 0;
  }
  // The handles of the running effects of that name, oldest first.
  static std::vector<int32_t> handles(const char* name) { return effects().handles(name); }

  // A record at (x, y) whose box reaches `half_w` and `half_h` either side.
  uint32_t record_at(float x, float y, int32_t life = 100, float half_w = 0.02f,
                     float half_h = 0.03f) {
    hitdata d;
    d.life = life;
    const float pos[3] = {x, y, 0};
    const float lo[3] = {x - half_w, y - half_h, 0};
    const float hi[3] = {x + half_w, y + half_h, 0};
    return w.add_entity(d, lo, hi, pos);
  }
  // A record whose box is given corner by corner.
  uint32_t record_box(float x0, float y0, float x1, float y1, int32_t life = 100) {
    hitdata d;
    d.life = life;
    const float pos[3] = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    const float lo[3] = {x0, y0, 0};
    const float hi[3] = {x1, y1, 0};
    return w.add_entity(d, lo, hi, pos);
  }
  hitdata& data(uint32_t id) { return *w.data(id); }

  static hitdata payload(int32_t damage, int32_t poisson = 0, int32_t colding = 0,
                         int32_t stopped = 0, int32_t shock = 0) {
    hitdata h;
    h.damage = damage;
    h.poisson = poisson;
    h.colding = colding;
    h.stopped = stopped;
    h.shock = shock;
    return h;
  }

  testing_support::working_folder folder_;
  world w;
};

}  // namespace shot_fixtures
