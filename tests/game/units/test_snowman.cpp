/*
 * Tests the snowman, which a click on it wakes to throw snowballs at monsters in reach, two in
 * each cycle while its act lasts. The fixture sets the weapon values, builds one snowman and
 * points the global `the_snowman` at it for `update_snowman()` to work on. Cycle, act and cooldown
 * timers are measured against `game_clock`, so the tests move the clock or set a timer's start
 * back. Thrown balls turn up in `combat_world.actions`, where the helpers record and remove them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/stand_in_effects.h"
#include "common/timer_boundary.h"
#include "common/working_folder.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "game/balance/gameset.h"
#include "game/combat/shots.h"
#include "game/combat/world.h"
#include "game/match/match_state.h"
#include "game/units/snowman.h"
#include "platform/null_device.h"

namespace {

using ball = BulletSnowBall<MyEntity>;

struct throw_record {
  int at;  // ms after the click
  vec2 start;
  vec2 heading;  // unit vector of the flight
};

struct Snowman : ::testing::Test {
  std::unique_ptr<snowman> man;
  int clicked_at = 0;

  void SetUp() override {
    game_clock = 100000;
    combat_world.entities.clear();
    combat_world.clear_actions();
    snowman_weapon = {};
    // The payload values differ from one another, so a mixed-up field would show. Shock is set to
    // 9 so that finding 0 on the ball proves it was left out.
    snowman_weapon.damage = 40;
    snowman_weapon.colding = 3;
    snowman_weapon.poisson = 4;
    snowman_weapon.stopped = 60;
    snowman_weapon.shock = 9;
    snowman_weapon.radius = 0.6f;
    snowman_weapon.pause = 1000;
    snowman_wait = 20000;
    snowman_act = 2500;
    client_width = 1024;
    client_height = 768;
    man = std::make_unique<snowman>(vec2{1.36f, 0.21f});
    the_snowman = man.get();
    // The pointer rests on the snowman, so a plain `click()` hits it unless a test moves the
    // pointer away.
    point_at(0.0f, 0.0f);
    left_button_prev = left_button = 1;
    run(20);  // its first short act and cooldown are over
  }
  void TearDown() override {
    // `man` is destroyed after this call, so the global pointer must let go of it first.
    the_snowman = nullptr;
    combat_world.clear_actions();
  }

  // The pointer at an offset from the snowman.
  static void point_at(float dx, float dy) {
    // Turns units into pixels: the window spans 2 units across and 1.5 down. With no offset the
    // pointer is at 1.36 * 512 = 696.32 and 0.21 / 1.5 * 768 = 107.52.
    mouse_px = (1.36f + dx) * client_width / 2.0f;
    mouse_py = (0.21f + dy) / 1.5f * client_height;
  }
  static uint32_t monster_at(float x, float y) {
    const float pos[3] = {x, y, 0};
    const float lo[3] = {x - 0.03f, y - 0.08f, -1};
    const float hi[3] = {x + 0.03f, y + 0.015f, 1};
    hitdata d;
    d.life = 100;
    return combat_world.add_entity(d, lo, hi, pos);
  }
  void click() {
    clicked_at = game_clock;
    // A click is a release: the button was held (2) in the previous frame and is up (1) in this
    // one. Both are set to 1 after the update so that later frames do not see the same click
    // again.
    left_button_prev = 2;
    left_button = 1;
    update_snowman();
    left_button_prev = left_button = 1;
  }
  // Frames of 1 ms; each new snowball is taken off the world and recorded.
  std::vector<throw_record> run(int ms) {
    std::vector<throw_record> out;
    for (int i = 0; i < ms; ++i) {
      // The clock moves before the update, so the first frame is 1 ms after the click, and a throw
      // is recorded within a millisecond of falling due.
      ++game_clock;
      update_snowman();
      take_throws(out);
    }
    return out;
  }
  void take_throws(std::vector<throw_record>& out) {
    for (auto* a : combat_world.actions) {
      // The cast holds only while snowballs are the sole actions in the world, as they are in
      // these tests.
      auto* b = static_cast<ball*>(a);
      vec2 h = vec2::sub(b->end, b->start);
      h.set_length(1.0f);
      out.push_back({game_clock - clicked_at, b->start, h});
      // The ball is read before it is freed, and the list is cleared right after the loop so that
      // the world keeps no pointer to a deleted ball.
      delete a;
    }
    combat_world.actions.clear();
  }
  static vec2 heading_to(vec2 from, vec2 to) {
    vec2 h = vec2::sub(to, from);
    h.set_length(1.0f);
    return h;
  }
};

TEST_F(Snowman, ClickWakesItForTwoThrowsACycleAndItFinishesTheCycleRunningAtTheEndOfItsAct) {
  monster_at(1.36f, 0.51f);
  click();
  std::vector<throw_record> throws = run(5000);
  // Balls leave at 0.6 and 0.8 of a cycle of about 1000 ms. The act of 2500 ms ends inside the
  // third cycle, which still throws at 2600 and 2800, and no fourth cycle follows. The tolerance
  // of 2 ms takes up the strict thresholds and the 1 ms frames.
  const int nominal[] = {600, 800, 1600, 1800, 2600, 2800};
  ASSERT_EQ(throws.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(throws[i].at, nominal[i], 2);
    // The balls take turns between two starting points, 0.03 left and 0.04 right of the snowman
    // and both 0.04 above it, so each has its own heading to the same monster.
    const vec2 from = i % 2 ? vec2(1.40f, 0.17f) : vec2(1.33f, 0.17f);
    EXPECT_NEAR(throws[i].start.x, from.x, 1e-6);
    EXPECT_NEAR(throws[i].start.y, from.y, 1e-6);
    const vec2 want = heading_to(from, {1.36f, 0.51f});
    EXPECT_NEAR(throws[i].heading.x, want.x, 1e-5);
    EXPECT_NEAR(throws[i].heading.y, want.y, 1e-5);
  }
}

TEST_F(Snowman, SnowballsCarryTheWeaponsPayloadWithoutShockAndItsRadiusAsRange) {
  monster_at(1.36f, 0.51f);
  click();
  game_clock += 601;  // the first ball leaves past 0.6 of the cycle
  update_snowman();
  ASSERT_EQ(combat_world.actions.size(), 1u);
  const auto* b = static_cast<ball*>(combat_world.actions[0]);
  EXPECT_EQ(b->payload.damage, 40);
  EXPECT_EQ(b->payload.colding, 3);
  EXPECT_EQ(b->payload.poisson, 4);
  EXPECT_EQ(b->payload.stopped, 60);
  EXPECT_EQ(b->payload.shock, 0);
  EXPECT_EQ(b->range, 0.6f);
}

// Woken at the start: the balls leave after 600 and 800 ms of the cycle, the
// cycle starts again after 999, the act of 2000 ms is over after 1998 and it
// can be woken again after 19998 of its 20000 ms cooldown; none at that frame.
TEST_F(Snowman, ThresholdsActOnlyPastTheirBoundary) {
  monster_at(1.36f, 0.51f);
  auto wake = [this] {
    // Set back far beyond any duration used here, so the click is accepted whatever state the
    // previous case left behind.
    man->cooldown_timer.start = game_clock - 1000000;
    man->cycle_timer.start = game_clock - 1000000;
    click();
    combat_world.clear_actions();
  };
  auto threw = [] {
    // One update, then a look at whether a ball left. Negated, it serves for the act's end: the
    // cycle is over by then too, so nothing more is thrown.
    update_snowman();
    const bool any = !combat_world.actions.empty();
    combat_world.clear_actions();
    return any;
  };
  snowman_act = 2000;
  testing_support::expect_acts_only_past({
      {"the first ball", 600, wake, threw},
      {"the second ball", 800, [&] {
         wake();
         // Otherwise the first ball, due since 600 ms, would leave at the 800 ms check and be
         // taken for the second.
         man->threw_first = 1;
       }, threw},
      {"the next cycle", 999, [&] {
         wake();
         // With both balls marked as thrown, a cleared `threw_first` can only come from the cycle
         // starting again.
         man->threw_first = man->threw_second = 1;
       }, [this] {
         update_snowman();
         return man->threw_first == 0;
       }},
      {"the act's end", 1998, wake, [&] { return !threw(); }},
      {"the cooldown's end", 19998, [&] {
         wake();
         // Ends the cycle and the act, leaving the cooldown as the only thing that can refuse the
         // click. An accepted click restarts the cooldown at the current clock, which is what the
         // check looks for.
         man->cycle_timer.start = man->act_timer.start = game_clock - 100000;
       }, [this] {
         click();
         combat_world.clear_actions();
         return man->cooldown_timer.start == game_clock;
       }},
  });
}

// A click that must not wake it: nothing is thrown and the act is not started.
TEST_F(Snowman, ClickDoesNothingWithoutAMonsterInReachDuringTheCooldownOrMidCycle) {
  {
    SCOPED_TRACE("no monster in reach");
    // Just outside the weapon's radius of 0.6. The blocks share one snowman and one world, so the
    // monster is removed again before the next block.
    uint32_t far = monster_at(1.36f, 0.82f);  // 0.61 away
    click();
    EXPECT_TRUE(run(3000).empty());
    combat_world.remove(far);
  }
  {
    SCOPED_TRACE("during the cooldown");
    monster_at(1.36f, 0.51f);
    click();
    // The act is finished after 3500 ms but the cooldown of 20000 ms is not, so only the cooldown
    // can refuse the next click.
    ASSERT_EQ(run(3500).size(), 6u);
    const int32_t act_start = man->act_timer.start;
    click();
    EXPECT_EQ(man->act_timer.start, act_start);
    EXPECT_TRUE(run(3000).empty());
  }
  {
    SCOPED_TRACE("mid-cycle");
    snowman_wait = 100;
    // Lets the old cooldown of 20000 ms run out. The click then starts one of 100 ms, which is
    // long over after 1500 ms, so the refusal comes from the running cycle.
    run(20000);
    click();
    run(1500);  // cooldown over, second cycle half done
    const int32_t act_start = man->act_timer.start;
    click();
    EXPECT_EQ(man->act_timer.start, act_start);
  }
  {
    SCOPED_TRACE("the pointer off the snowman");
    // Long enough for the act and its last cycle to end, so that the pointer's place, 0.05 below
    // the snowman, is what stops the click.
    run(5000);
    point_at(0.0f, 0.05f);
    click();
    EXPECT_TRUE(run(2000).empty());
  }
}

TEST_F(Snowman, TargetDyingMidCycleHoldsTheThrowUntilTheCycleEndsThenANewTargetGetsIt) {
  const uint32_t first = monster_at(1.36f, 0.51f);
  click();
  auto throws = run(700);
  ASSERT_EQ(throws.size(), 1u);
  // Only the first is in reach until it dies; then the second comes in.
  const uint32_t second = monster_at(1.0f, 0.21f);
  // No update runs between adding the second monster and removing the first, so the snowman has
  // had no chance to change its target.
  ASSERT_NE(man->target_id, second);
  combat_world.remove(first);
  // This reaches 950 ms, past the 800 at which the second ball was due. The next 50 ms reach the
  // end of the cycle, where the held ball goes.
  throws = run(250);
  EXPECT_TRUE(throws.empty()) << "the cycle has not run out";
  throws = run(50);
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_NEAR(throws[0].at, 1000, 2) << "the missing throw goes at once, at the new target";
  const vec2 want = heading_to({1.40f, 0.17f}, {1.0f, 0.21f});
  EXPECT_NEAR(throws[0].heading.x, want.x, 1e-5);
  EXPECT_NEAR(throws[0].heading.y, want.y, 1e-5);
  EXPECT_EQ(man->target_id, second);
  // From 1000 to 1850 ms, which covers the new cycle's balls at about 1600 and 1800.
  EXPECT_EQ(run(850).size(), 2u) << "and a new cycle starts";
}

TEST_F(Snowman, SheetPlaysOncePerCycleAndRestsOnItsFirstFrame) {
  platform::null_device dev;
  platform::set_current_device(&dev);
  texture_registry["snowman"].handle = 7;
  monster_at(1.36f, 0.51f);
  auto frame = [&] {
    dev.forget();
    man->draw(0);
    auto d = dev.draws();
    EXPECT_EQ(d.size(), 2u);
    // Texture coordinates turned back into column and row on a sheet of 8 by 3; column 4 of row 1
    // is frame 1 * 8 + 4 = 12.
    return std::pair(std::lround(d.back().v[0].u * 8), std::lround(d.back().v[0].v * 3));
  };
  EXPECT_EQ(frame(), std::pair(0L, 0L)) << "asleep";
  click();
  run(600);
  EXPECT_EQ(frame(), std::pair(4L, 1L)) << "frame 12 as the first ball leaves";
  // The device is local to this test, so the global pointer must be reset before it goes out of
  // scope.
  platform::set_current_device(nullptr);
  clear_registries();
}

// Waking the snowman puts its sleep effect out; a click that does not wake it
// leaves the effect running.
TEST_F(Snowman, WakingStopsTheSleepEffect) {
  testing_support::working_folder folder;
  const testing_support::stand_in_effects look = {{"zzz", 4500}};
  ASSERT_TRUE(look.load(folder));
  zzz_effect = start_effect("zzz", {1.3706f, 0.1758f}, true);
  ASSERT_NE(zzz_effect, 0);
  // A refused click does not start the cooldown either, which is why the second click, with no
  // time passed, can wake the snowman.
  click();  // nobody in reach: it sleeps on
  EXPECT_NE(zzz_effect, 0);
  EXPECT_EQ(look.running("zzz"), 1);
  monster_at(1.36f, 0.51f);
  click();
  // Waking also sets the handle back to 0, so it no longer names an effect that has stopped.
  EXPECT_EQ(zzz_effect, 0);
  EXPECT_EQ(look.running("zzz"), 0);
  clear_effects();
}

}  // namespace
