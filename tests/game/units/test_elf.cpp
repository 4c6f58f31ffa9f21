/*
 * Drives an elf through walking, queued jobs and drawing, with the game clock moved by hand. A leg
 * is begun with start_step and then carried on by one walk() per frame, so the tests move the
 * clock first, walk, and then read the position. Jobs are queued with add_job and completed from
 * the front by elf_finish_job. Drawing is read back from the null device as quads, and draw() also
 * lays track marks and stops a finished work effect. The pickup counters, trash list and effects
 * it touches are global, so the fixture sets or clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/stand_in_effects.h"
#include "common/working_folder.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "common/timer_boundary.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"
#include "platform/null_device.h"

namespace {

// These handles are made up, not created on the device. They only have to differ from each other
// and stay clear of 10 to 14.
constexpr platform::texture_id shadow_tex = 1, body_tex = 2, present_tex = 20;
constexpr platform::texture_id bonus_tex0 = 10;  // "bonus0" to "bonus4" are 10 to 14

struct Elf : ::testing::Test {
  platform::null_device dev;

  void SetUp() override {
    platform::set_current_device(&dev);
    game_clock = 100000;
    texture_registry["enemy_sh"].handle = shadow_tex;
    texture_registry["elf"].handle = body_tex;
    texture_registry["present_anim"].handle = present_tex;
    for (int k = 0; k < 5; ++k) texture_registry["bonus" + std::to_string(k)].handle = bonus_tex0 + k;
    picked_count = 0;
    elf_carried_count = 0;
    // -1 marks an empty slot; 0 would not do, as it is a real type with the picture "bonus0".
    for (int32_t& slot : picked_types) slot = -1;
  }
  void TearDown() override {
    clear_trash();
    clear_effects();
    clear_registries();
    set_draw_colour(rgba());
    platform::set_current_device(nullptr);
  }

  // One walk per frame of `ms`, for `frames` frames.
  static void walk_frames(elf& e, int frames, int ms) {
    // The clock moves before the walk, so a frame of 0 ms means a second walk at the same moment.
    for (int i = 0; i < frames; ++i) {
      game_clock += ms;
      e.walk();
    }
  }
};

// A track mark after 990 of 1000 ms, the next sub-step after 99999 of 100000;
// neither at that frame.
TEST_F(Elf, TrackAndStepTimersActOnlyPastTheirBoundary) {
  // Declared outside the cases so that the preparing and the acting lambda of a case share one
  // elf, which each preparation replaces with a new one.
  std::unique_ptr<elf> e;
  testing_support::expect_acts_only_past({
      {"the track", 990, [&] {
         e = std::make_unique<elf>(vec2{0.5f, 0.4f});
         e->track_timer.set(1000, false);
       }, [&] {
         const std::size_t before = trash_list.size();
         e->draw(1);
         return trash_list.size() > before;
       }},
      {"the sub-step", 99999, [&] {
         e = std::make_unique<elf>(vec2{0.5f, 0.4f});
         // Set before start_step, so that the first sub-step is timed with the long period.
         e->step_ms = 100000.0f;
         e->start_step({0.6f, 0.4f}, {1, 0}, {0, 0});
       }, [&] {
         e->walk();
         return e->step == 1;
       }},
  });
}

TEST_F(Elf, NewElfStandsAtItsPointIdleWithAnEmptyQueue) {
  elf e({0.5f, 0.4f});
  EXPECT_TRUE(e.at_leg_end());
  EXPECT_FALSE(e.has_jobs());
  EXPECT_TRUE(e.path.empty());
  EXPECT_EQ(e.direction, 0);
  EXPECT_EQ(e.steps, 3);
  EXPECT_EQ(e.work_timer.duration, 0);
  EXPECT_EQ(e.walk_anim.loop, 1);
  // Recognisable values, so that a failed pop that wrote to the cell would be noticed.
  cell_xy out{7, 8};
  EXPECT_FALSE(e.pop_path_point(out));
  EXPECT_EQ(out, (cell_xy{7, 8})) << "an empty path leaves the cell untouched";
  e.path.push_back({3, 4});
  e.path.push_back({3, 5});
  EXPECT_TRUE(e.pop_path_point(out));
  EXPECT_EQ(out, (cell_xy{3, 4}));
  EXPECT_EQ(e.path.size(), 1u);
}

TEST_F(Elf, LegTakesThreeSubStepsOfAHundredMillisecondsThenStaysAtItsEnd) {
  elf e({0.5f, 0.4f});
  // The leg covers 0.3 on each axis in three shares of 0.1. At 150 ms the elf is halfway through
  // the second share, so x is 0.5 + 0.1 + 0.05 = 0.65.
  e.start_step({0.8f, 0.7f}, {5, 5}, {4, 4});
  e.walk();
  EXPECT_FLOAT_EQ(e.x, 0.5f) << "the first frame of a leg has not moved";
  struct sample {
    int at_ms;
    float fraction;
  };
  // Frames every 10 ms: each sub-step ends on its frame, so the leg is linear.
  const sample samples[] = {{50, 0.5f / 3}, {100, 1.0f / 3}, {150, 1.5f / 3}, {250, 2.5f / 3}, {300, 1.0f}};
  int now = 0;
  for (const sample& s : samples) {
    // Sample times count from the start of the leg, so only the time since the previous sample is
    // walked: from 150 to 250 ms that is ten frames.
    walk_frames(e, (s.at_ms - now) / 10, 10);
    now = s.at_ms;
    EXPECT_NEAR(e.x, 0.5f + 0.3f * s.fraction, 1e-5) << s.at_ms << " ms";
    EXPECT_NEAR(e.y, 0.4f + 0.3f * s.fraction, 1e-5) << s.at_ms << " ms";
  }
  EXPECT_TRUE(e.at_leg_end());
  walk_frames(e, 50, 10);
  EXPECT_NEAR(e.x, 0.8f, 1e-5) << "it rests at the end until the next leg";
  EXPECT_NEAR(e.y, 0.7f, 1e-5);
}

TEST_F(Elf, LongFrameEndsOnlyOneSubStepAndTheNextStartsFromThatFrame) {
  elf e({0.0f, 0.0f});
  e.start_step({0.3f, 0.0f}, {1, 0}, {0, 0});
  // The frame is 900 ms longer than the sub-step. The surplus is dropped, not carried over: the
  // next sub-step starts at this frame's clock, so 60 ms later the elf is at 0.1 + 0.06.
  walk_frames(e, 1, 1000);
  EXPECT_NEAR(e.x, 0.1f, 1e-6) << "one sub-step ended; the next has just started";
  walk_frames(e, 1, 0);
  EXPECT_NEAR(e.x, 0.1f, 1e-6) << "no second sub-step in the same moment";
  walk_frames(e, 1, 60);
  EXPECT_NEAR(e.x, 0.16f, 1e-6);
  walk_frames(e, 1, 1000);
  EXPECT_NEAR(e.x, 0.2f, 1e-6);
  EXPECT_FALSE(e.at_leg_end()) << "a slow frame lengthens the leg";
  walk_frames(e, 1, 100);
  EXPECT_NEAR(e.x, 0.3f, 1e-6);
  EXPECT_TRUE(e.at_leg_end());
}

TEST_F(Elf, FacingFollowsTheSignsOfTheCellStep) {
  struct facing {
    cell_xy next;
    int32_t direction;
  };
  const cell_xy from{10, 10};
  // Only the signs of next minus from count, not the distance: {14, 12} is +4, +2 and faces like
  // {11, 11}, and {3, 10} is -7, 0 and faces like {9, 10}.
  const facing table[] = {
      {{11, 11}, 0}, {{10, 11}, 1}, {{9, 11}, 2}, {{9, 10}, 3}, {{9, 9}, 4},
      {{10, 9}, 5},  {{11, 9}, 6},  {{11, 10}, 7}, {{14, 12}, 0}, {{3, 10}, 3},
  };
  for (const facing& f : table) {
    elf e({0.5f, 0.5f});
    // Starts from a facing other than the new elf's 0, so the rows expecting 0 show that it was
    // really set.
    e.direction = 5;
    e.start_step({0.6f, 0.6f}, f.next, from);
    EXPECT_EQ(e.direction, f.direction) << f.next.x << "," << f.next.y;
  }
}

TEST_F(Elf, LegEndingWhereItStartsFacesDownAndLeavesThePositionAlone) {
  elf e({0.52f, 0.31f});
  e.direction = 6;
  e.start_step({0.52f, 0.31f}, {20, 3}, {20, 3});
  EXPECT_EQ(e.direction, 0);
  // 400 ms, longer than the 300 ms leg, so the position is checked through every sub-step and in
  // the rest after them.
  for (int i = 0; i < 40; ++i) {
    game_clock += 10;
    e.walk();
    EXPECT_FLOAT_EQ(e.x, 0.52f);
    EXPECT_FLOAT_EQ(e.y, 0.31f);
  }
  EXPECT_TRUE(e.at_leg_end());
}

TEST_F(Elf, LegEndIsStrictlyWithinAHundredthOnBothAxes) {
  elf e({0.5f, 0.5f});
  e.set_position({0.5f, 0.5f});
  struct near_case {
    float dx, dy;
    bool at_end;
  };
  // The position is written directly while the leg end stays at (0.5, 0.5). Being off by 0.011 on
  // one axis is enough to fail, even with the other exactly right.
  for (const near_case& c : {near_case{0.0099f, -0.0099f, true}, near_case{0.011f, 0.0f, false},
                             near_case{0.0f, -0.011f, false}}) {
    e.x = 0.5f + c.dx;
    e.y = 0.5f + c.dy;
    EXPECT_EQ(e.at_leg_end(), c.at_end) << c.dx << "," << c.dy;
  }
  e.set_position({0.9f, 0.2f});
  EXPECT_TRUE(e.at_leg_end()) << "set_position moves the leg end too";
}

TEST_F(Elf, FinishingJobsServesTheFrontFirst) {
  // The row a finished building takes its values from; the 1 and the 25 come back below as the
  // tower's type and base damage.
  tower_types[0] = {1, 25, 0.3f, 500, 400, 300, 100, 0, 0, 0, 1.0f, 0};
  combat_world.entities.clear();
  tower site({1.0f, 0.75f});
  click gift({0.6f, 0.6f}, true);
  gift.picked = gift.queued = 1;
  elf e({0.5f, 0.5f});
  // A job holds the addresses of its tower or pickup, so site and gift are declared before the elf
  // and outlive its queue. At most one of the two pointers is set, and that decides what finishing
  // does.
  e.add_job({site.x, site.y, &site, nullptr});
  e.add_job({gift.x, gift.y, nullptr, &gift});
  e.add_job({0.1f, 0.1f, nullptr, nullptr});

  elf_finish_job(e);
  EXPECT_EQ(site.type, 1) << "the build job made the site a tower";
  EXPECT_EQ(site.base_damage, 25);
  EXPECT_FALSE(gift.hidden);
  ASSERT_EQ(e.jobs.size(), 2u);

  elf_finish_job(e);
  EXPECT_TRUE(gift.hidden) << "the fetched pickup leaves the ground";
  EXPECT_TRUE(gift.picked && gift.queued) << "and is carried until delivery";
  ASSERT_EQ(e.jobs.size(), 1u);

  elf_finish_job(e);  // neither a tower nor a pickup: only leaves the queue
  EXPECT_FALSE(e.has_jobs());
  elf_finish_job(e);  // an empty queue: nothing to finish
  EXPECT_FALSE(e.has_jobs());
  EXPECT_EQ(site.type, 1);
}

TEST_F(Elf, ClearingJobsForgetsTheQueueAndThePath) {
  elf e({0.5f, 0.5f});
  e.add_job({0.1f, 0.1f, nullptr, nullptr});
  e.path.push_back({1, 1});
  // The path must go with the jobs, or the elf would still have cells to walk to with no job at
  // their end.
  e.clear_jobs();
  EXPECT_FALSE(e.has_jobs());
  EXPECT_TRUE(e.path.empty());
}

// ---- Drawing -----------------------------------------------------------------

struct ElfDraw : Elf {
  testing_support::working_folder folder;

  void SetUp() override {
    // The base set-up comes first, so the effects are loaded with the device and clock in place.
    // The inherited TearDown clears them.
    Elf::SetUp();
    ASSERT_TRUE(testing_support::stand_in_effects({{"stroika", 5000}}).load(folder));
  }

  std::vector<platform::recorded_call> draw(elf& e, int pass) {
    dev.forget();
    e.draw(pass);
    return dev.draws();
  }
};

TEST_F(ElfDraw, ShadowAndBodyInThePassesAlpha) {
  elf e({1.0f, 0.5f});
  e.direction = 3;
  game_clock += 100;  // a quarter into the 400 ms walk sheet: frame 2
  for (int pass : {1, 0}) {
    const auto d = draw(e, pass);
    ASSERT_EQ(d.size(), 2u) << "nothing carried";
    // Pass 1 draws at full alpha and pass 0 at 100, for the shadow and the body alike; the
    // geometry is the same in both.
    const uint32_t alpha = pass == 1 ? 255u : 100u;
    EXPECT_EQ(d[0].texture, shadow_tex);
    EXPECT_NEAR(d[0].v[0].x, 0.95f, 1e-6);
    EXPECT_NEAR(d[0].v[3].y, 0.53f, 1e-6);
    EXPECT_EQ(d[1].texture, body_tex);
    EXPECT_NEAR(d[1].v[0].x, 0.94f, 1e-6);
    EXPECT_NEAR(d[1].v[0].y, 0.5f - 0.026f - 0.06f, 1e-6);
    EXPECT_FLOAT_EQ(d[1].v[0].u, 2.0f / 8) << "frame by the walk clock";
    EXPECT_FLOAT_EQ(d[1].v[0].v, 3.0f / 8) << "row by the facing";
    for (const auto& call : d) EXPECT_EQ(call.v[0].colour >> 24, alpha) << "pass " << pass;
  }
}

TEST_F(ElfDraw, TrackMarkEveryPeriodWorkingOrNotInEitherPass) {
  // Marks are laid by draw(), not walk(), which is why they keep coming while the elf works and is
  // not drawn itself.
  elf e({1.0f, 0.5f});
  e.direction = 6;
  draw(e, 1);
  EXPECT_TRUE(trash_list.empty()) << "the first period has not run";
  game_clock += 119;
  draw(e, 1);
  EXPECT_EQ(trash_list.size(), 1u) << "past 0.99 of 120 ms";
  e.working = 1;
  game_clock += 120;
  EXPECT_TRUE(draw(e, 0).empty()) << "working: only the effect shows";
  ASSERT_EQ(trash_list.size(), 2u);
  // The list holds CTrash bases, so the cast also proves that the new object is a track mark.
  auto* mark = dynamic_cast<CTrace*>(trash_list.back().get());
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->kind, -1);
  EXPECT_EQ(mark->direction, 6);
  EXPECT_FLOAT_EQ(mark->y, 0.51f);
  EXPECT_EQ(mark->lifetime.duration, 2000);
}

TEST_F(ElfDraw, WorkEffectRunsWhileWorkingAndStopsAtTheFirstDrawAfter) {
  elf e({1.0f, 0.5f});
  // The test starts the effect and hands it over. draw() leaves it running while working is set,
  // and otherwise stops it and zeroes the handle.
  e.effect = start_effect("stroika", e.position(), true);
  ASSERT_NE(e.effect, 0);
  e.working = 1;
  draw(e, 1);
  EXPECT_EQ(live_effects.size(), 1u);
  e.working = 0;
  draw(e, 1);
  EXPECT_EQ(e.effect, 0);
  EXPECT_TRUE(live_effects.empty());
}

TEST_F(ElfDraw, CarriedIconsShowOnlyTheFetchedSlotsShiftedByThePickedCount) {
  elf e({1.0f, 0.5f});
  picked_types[0] = 2;
  picked_types[1] = present_type;
  picked_types[2] = 4;
  picked_count = 3;
  // The row's shift to the left with three picked. picked_count stays at 3 throughout, so the
  // shift stays the same while the carried count goes from 1 to 3. Slots are 0.04 apart: the third
  // icon is 0.08 right of the first.
  const float h = 0.045f;

  elf_carried_count = 1;
  auto d = draw(e, 1);
  ASSERT_EQ(d.size(), 3u) << "only the first slot is carried";
  EXPECT_EQ(d[2].texture, bonus_tex0 + 2);
  EXPECT_NEAR(d[2].v[0].x, 1.0f + 0.01f - h - 0.0175f, 1e-6);
  EXPECT_NEAR(d[2].v[0].y, 0.5f - 0.095f - 0.0175f, 1e-6);

  elf_carried_count = 3;
  d = draw(e, 0);
  // Shadow, body and three icons, in slot order.
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[3].texture, present_tex) << "a present is a frame of its sheet";
  EXPECT_FLOAT_EQ(d[3].v[0].u, 2.0f / 6) << "frame 2";
  EXPECT_NEAR(d[3].v[0].x, 1.0f - 0.005f + 0.04f - h, 1e-6);
  EXPECT_NEAR(d[3].v[0].y, 0.5f - 0.11f, 1e-6);
  EXPECT_EQ(d[3].v[0].colour >> 24, 100u);
  EXPECT_EQ(d[4].texture, bonus_tex0 + 4);
  EXPECT_NEAR(d[4].v[0].x, 1.0f + 0.01f + 0.08f - h - 0.0175f, 1e-6);

  picked_types[0] = -1;  // an empty slot shows nothing, whatever is carried
  EXPECT_EQ(draw(e, 1).size(), 4u);
}

}  // namespace
