#pragma once
// A scripted clock, hand-made combat records and stand-in particle effects for
// the shot tests. Every effect a shot can start is loaded from its own small
// file with an interval length of its own, so a running effect tells by its
// length which one it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/working_folder.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/combat/world.h"
#include "platform/particles/magic.h"

namespace shot_fixtures {

struct named_effect {
  const char* name;
  int length;  // ms
};

inline const std::vector<named_effect>& effect_names() {
  static const std::vector<named_effect> names = {
      {"snowball", 1001}, {"shot", 1002},          {"laser1", 1003},       {"noise", 1004},
      {"light_splash", 1005}, {"rocket_splash", 1006}, {"rocket_stars", 1007}};
  return names;
}

class Shots : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : effect_names())
      folder_.write(std::string("particles/") + e.name + ".ptc",
                    std::string("emitter ") + e.name + "\n  interval 0 " +
                        std::to_string(e.length) + "\n  type t\n    burst 0 1\n    life 100 100\n" +
                        "    frames 8 8 spark.png\n  end\nend\n");
    ASSERT_TRUE(load_effects());
    game_clock = 10000;
  }
  void TearDown() override {
    clear_effects();
    w.clear_actions();
  }

  // How many running effects of that name.
  static int running(const char* name) { return int(handles(name).size()); }

  // The scale factor a running effect was started with.
  static float scale_of(int32_t handle) {
    for (const auto& r : live_effects)
      if (r.handle == handle) return Magic_GetScale(handle) / r.scale;
    return 0;
  }
  // The handles of the running effects of that name, oldest first.
  static std::vector<int32_t> handles(const char* name) {
    int length = 0;
    for (const auto& e : effect_names())
      if (std::string(e.name) == name) length = e.length;
    std::vector<int32_t> out;
    for (const auto& r : live_effects)
      if (int(r.length) == length) out.push_back(r.handle);
    return out;
  }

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
