// The dead-monster pass: a carried present falls and draws the nearest free
// monster, bonuses fall by map and mode, neighbours die together; and the storm,
// whose kills pay nothing.
#include <cstdint>
#include <vector>

#include "common/stand_in_effects.h"
#include "common/timer_boundary.h"
#include "common/working_folder.h"
#include "game/match/kills.h"
#include "game/match/monster_rules_fixture.h"
#include "platform/particles/magic.h"

namespace {

using Kills = monster_rules_test;

// Presents and bonuses share click_list. Adding the negated flag counts 1 for a bonus and 0 for a
// present.
int32_t bonuses_on_map() {
  int32_t n = 0;
  for (const click* c : click_list) n += !c->present;
  return n;
}

// Seen from the drop cell {11, 10}, the dead monster is 0 cells away, the carrying one 1, the free
// one 3 and the last one far off. The two nearest must be passed over, so picking by distance
// alone would fail here.
TEST_F(Kills, ADeadCarrierDropsItsPresentAndTheNearestFreeMonsterGoesForIt) {
  enemy& carrier = monster_at({10, 10});
  carrier.carrying = carrier.fleeing = 1;
  // The carrier stands on {10, 10} but is under way to the next cell, which lets the test tell the
  // two possible drop cells apart.
  carrier.start_leg(centre({11, 10}));
  carrier.dead = 1;
  enemy& near_but_carrying = monster_at({11, 11});
  near_but_carrying.carrying = 1;
  near_but_carrying.target = exit;
  enemy& near_dead = monster_at({11, 10});
  near_dead.dead = 1;
  enemy& free_one = monster_at({14, 10});
  free_one.target = exit;
  free_one.fleeing = 1;
  enemy& far_one = monster_at({30, 30});
  far_one.target = exit;
  // Copied before the pass, which takes the carrier off the list.
  const uint32_t carrier_entity = carrier.entity_id;

  run_dead_monster_pass();
  ASSERT_EQ(enemy_list.size(), 3u) << "both dead neighbours removed in one pass";
  EXPECT_FALSE(combat_world.exists(carrier_entity));
  ASSERT_EQ(click_list.size(), 1u);
  const click& dropped = *click_list[0];
  EXPECT_TRUE(dropped.present);
  EXPECT_EQ(dropped.cell, (cell_xy{11, 10})) << "on the cell it was walking to";
  EXPECT_EQ(free_one.target, (cell_xy{11, 10}));
  EXPECT_EQ(free_one.fleeing, 1) << "its flag stays";
  ASSERT_FALSE(free_one.path.empty());
  EXPECT_EQ(free_one.path.back(), (cell_xy{11, 10}));
  EXPECT_EQ(near_but_carrying.target, exit);
  EXPECT_EQ(far_one.target, exit);
}

TEST_F(Kills, WithNoFreeMonsterNobodyIsSent) {
  enemy& carrier = monster_at({10, 10});
  carrier.carrying = 1;
  carrier.dead = 1;
  enemy& other = monster_at({12, 10});
  other.carrying = 1;
  other.target = exit;
  run_dead_monster_pass();
  EXPECT_EQ(click_list.size(), 1u);
  EXPECT_EQ(other.target, exit);
}

TEST_F(Kills, BonusDropsByMapModeAndWave) {
  struct drop_case {
    const char* name;
    int32_t map;
    bool waves, tutorial;
    int32_t wave, factor;
    int kills;
    int32_t bonuses;
  };
  const drop_case cases[] = {
      {"tutorial before the third wave", 0, true, true, 1, 1, 3, 0},
      {"tutorial from the third wave: every kill", 0, true, true, 2, 1, 3, 3},
      {"first map without the tutorial", 0, true, false, 5, 1, 3, 0},
      {"campaign: one per wave", 1, true, false, 0, 1, 3, 1},
      {"survive: every lucky kill", 4, false, false, 0, 1, 3, 3},
      {"a factor of 0 drops nothing", 2, true, false, 0, 0, 3, 0},
      {"a factor of 0 in survive", 4, false, false, 0, 0, 3, 0},
  };
  // Each row rebuilds the fixture by hand, so monsters and bonuses of the row before do not count
  // in this one.
  for (const drop_case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    play_map(c.map, c.waves);
    help_on = c.tutorial ? 1 : 0;
    wave_index = c.wave;
    // Both factors get the row's value, so it holds whichever one the row's mode reads.
    bonus_factor = bonus_factor_c = c.factor;
    bonus_dropped = 0;
    // The kills come one per pass. In the campaign row the first drops the wave's bonus and the
    // other two drop nothing, which gives 1 from 3.
    for (int k = 0; k < c.kills; ++k) {
      monster_at({10, 10}).dead = 1;
      run_dead_monster_pass();
    }
    EXPECT_EQ(bonuses_on_map(), c.bonuses);
    EXPECT_TRUE(enemy_list.empty());
    // Only the tutorial row from the third wave gets here: wave 2, counted from 0, with 3 bonuses.
    if (c.map == 0 && c.bonuses > 0) {
      EXPECT_TRUE(seen_page("data\\help\\9_bonus.s"));
    }
  }
}

TEST_F(Kills, AKillOnMap4StartsTheFiguresOtherRow) {
  play_map(4);
  ddm_row = 1;
  ddm_timer.set(0, false);
  // A duration of 0 begun 16 ms ago is already due, so the kill may change the row at once. The
  // 1100 found afterwards was set by that kill.
  ddm_timer.start = game_clock - 16;
  monster_at({5, 5}).dead = 1;
  run_dead_monster_pass();
  EXPECT_EQ(ddm_row, 0);
  EXPECT_EQ(ddm_timer.duration, 1100);
}

TEST_F(Kills, TheStormKillsOnePerPeriodAndPaysNothing) {
  storm_active = 1;
  storm_kill_timer = {};
  storm_kill_timer.set(500, false);
  // 600 ms have gone by of a 500 ms period, so the storm is due before there is a monster to take.
  storm_kill_timer.start = game_clock - 600;
  run_storm_kill();
  EXPECT_EQ(storm_kill_timer.start, game_clock - 600) << "with no monster the timer stays due";

  enemy& a = monster_at({5, 5});
  enemy& b = monster_at({6, 6});
  a.carrying = 1;
  b.carrying = 1;
  run_storm_kill();
  // The sum is checked because either monster may be the one taken. Both carry, so a present falls
  // whichever it is.
  EXPECT_EQ(a.dead + b.dead, 1);
  EXPECT_EQ(storm_kill_timer.start, game_clock);
  // The clock has not moved since the kill restarted the timer, so no time has passed in the new
  // period.
  run_storm_kill();
  EXPECT_EQ(a.dead + b.dead, 1) << "not again in the same period";

  // The next frame: the monster pass updates it, then the dead pass removes it.
  for (enemy* e : enemy_list) e->update();
  run_dead_monster_pass();
  EXPECT_EQ(enemy_list.size(), 1u);
  EXPECT_EQ(player_money, 0) << "a storm kill pays no reward";
  EXPECT_EQ(click_list.size(), 1u) << "a dead carrier drops its present";

  storm_active = 0;
  // Two full periods go by, so the timer cannot be what holds the storm back.
  game_clock += 1000;
  run_storm_kill();
  EXPECT_EQ(enemy_list[0]->dead, 0) << "no storm, no kill";
}

// The figure's timer lets a kill change its row after 1089 of 1100 ms, the
// storm kills after 495 of 500, not at those frames.
TEST_F(Kills, TimersActOnlyPastTheirBoundary) {
  enemy& victim = monster_at({6, 6});
  // Each entry gives a boundary, a step that arms the timer and a step that reports whether it
  // acted. The boundaries are 99% of the durations: 1089 of 1100 and 495 of 500.
  testing_support::expect_acts_only_past({
      {"the figure after a kill", 1089, [this] {
         play_map(4);
         ddm_row = 1;
         ddm_timer.set(1100, false);
         monster_at({5, 5}).dead = 1;
       }, [] {
         run_dead_monster_pass();
         return ddm_row == 0;
       }},
      {"the storm kill", 495, [&] {
         storm_active = 1;
         storm_kill_timer = {};
         storm_kill_timer.set(500, false);
         // The storm only marks its victim dead, so the same monster is revived for the next try.
         victim.dead = 0;
       }, [&] {
         run_storm_kill();
         return victim.dead == 1;
       }},
  });
}

TEST_F(Kills, AShotKillPaysOnceAndIsRemoved) {
  enemy& e = monster_at({5, 5});
  // Taking the entity out of the combat world stands for the shot. The first update finds it gone,
  // and the second shows that the reward of 10 is not paid again.
  combat_world.remove(e.entity_id);
  e.update();
  e.update();
  run_dead_monster_pass();
  EXPECT_TRUE(enemy_list.empty());
  EXPECT_EQ(player_money, 10);
}

// Every monster that dies leaves a "death" effect where it fell.
TEST_F(Kills, EachKillLeavesADeathEffectWhereItFell) {
  testing_support::working_folder folder;
  // The effect has to be loaded before the monsters die, or there would be no emitter to look up.
  ASSERT_TRUE(testing_support::stand_in_effects({{"death", 4001}}).load(folder));
  const testing_support::stand_in_effects look = {{"death", 4001}};
  const cell_xy cells[] = {{5, 5}, {9, 14}, {22, 7}};
  for (cell_xy c : cells) combat_world.remove(monster_at(c).entity_id);
  monster_at({30, 30});  // alive
  for (enemy* e : enemy_list) e->update();
  run_dead_monster_pass();
  ASSERT_EQ(enemy_list.size(), 1u);
  const std::vector<int32_t> deaths = look.handles("death");
  // Three handles for four monsters: the living one leaves no effect. The check also keeps the
  // index into cells within its three entries.
  ASSERT_EQ(deaths.size(), 3u);
  for (std::size_t i = 0; i < deaths.size(); ++i) {
    float x = 0, y = 0;
    Magic_GetEmitterPosition(deaths[i], &x, &y);
    // Emitter positions are map positions times 512, so a centre at 0.5 would be found at 256.
    EXPECT_NEAR(x, centre(cells[i]).x * 512.0f, 0.01f) << i;
    EXPECT_NEAR(y, centre(cells[i]).y * 512.0f, 0.01f) << i;
  }
}

}  // namespace
