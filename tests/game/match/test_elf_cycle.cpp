// The elf's cycle in a running match: build jobs served in order, picked items
// fetched and handed in one a frame at home, jobs taken up on the way home, and
// bonuses that ran out leaving the map.
#include <gtest/gtest.h>

#include "common/sound_check.h"
#include "game/match/elf_cycle.h"
#include "common/timer_boundary.h"
#include "match_fixture.h"

namespace {

using ElfCycle = match_scene;

// The work ends after 1980 of 2000 ms, not at that frame.
TEST_F(ElfCycle, WorkEndsOnlyPastItsBoundary) {
  testing_support::expect_acts_only_past({
      {"the work", 1980, [] {
         the_elf->working = 1;
         the_elf->work_timer.set(2000, false);
       }, [] {
         run_elf_pass();
         return the_elf->working == 0;
       }},
  });
}

TEST_F(ElfCycle, TwoTowersPlacedTogetherAreBuiltOneAfterTheOther) {
  player_money = 10000;
  const vec2 a = building_cell();
  build_at(a);
  build_at(building_cell({cell_at(a)}, 4));
  ASSERT_EQ(tower_list.size(), 2u);
  tower* first = tower_list[0];
  tower* second = tower_list[1];
  ASSERT_EQ(the_elf->jobs.size(), 2u);

  ASSERT_TRUE(d.run_until([] { return the_elf->working != 0; }, 20000));
  EXPECT_EQ(first->active, 0) << "the tower being built does not fire";
  EXPECT_NE(the_elf->effect, 0) << "the work shows";
  const int32_t work_began = game_clock;
  ASSERT_TRUE(d.run_until([first] { return first->type == 1; }, 20000));
  EXPECT_GE(game_clock - work_began, animation_elf * 99 / 100);
  EXPECT_EQ(second->type, 0) << "the second waits its turn";
  ASSERT_EQ(the_elf->jobs.size(), 1u);
  EXPECT_EQ(the_elf->current_job().tower, second);
  const cell_xy below = {cell_at(first->position()).x + 1, cell_at(first->position()).y + 1};
  EXPECT_EQ(cell_at(the_elf->position()), below) << "the elf steps out in front of the tower";
  EXPECT_EQ(first->active, 1);

  ASSERT_TRUE(d.run_until([second] { return second->type == 1; }, 20000));
  EXPECT_TRUE(elf_idle_at_home());
}

TEST_F(ElfCycle, ThreePickedItemsAreHandedInOverThreeFramesAtHome) {
  wave_gate.set(1000000, false);  // no monster takes from the pile meanwhile
  const int32_t pile = presents_left;
  std::vector<cell_xy> taken;
  for (int i = 0; i < 3; ++i) {
    const vec2 p = building_cell(taken, 3);
    taken.push_back(cell_at(p));
    click_list.push_back(new click(p, true));
  }
  for (click* c : std::vector<click*>(click_list)) d.click(c->x, c->y + 0.01f);
  EXPECT_EQ(picked_count, 3);
  ASSERT_EQ(the_elf->jobs.size(), 3u);
  for (const elf_job& job : the_elf->jobs) EXPECT_NE(job.item, nullptr);

  ASSERT_TRUE(d.run_until([] { return elf_carried_count == 3; }, 30000)) << "all three fetched";
  ASSERT_TRUE(d.run_until([] { return click_list.size() < 3; }, 30000));
  EXPECT_EQ(click_list.size(), 2u) << "one item a frame";
  EXPECT_EQ(presents_left, pile + 1);
  EXPECT_EQ(picked_count, 0) << "the player may pick again at once";
  EXPECT_EQ(elf_carried_count, 0);
  EXPECT_EQ(picked_types[0], -1);
  d.frame();
  EXPECT_EQ(click_list.size(), 1u);
  d.frame();
  EXPECT_TRUE(click_list.empty());
  EXPECT_EQ(presents_left, pile + 3);
}

TEST_F(ElfCycle, AJobAppendedOnTheWayHomeIsTakenUpAtTheNextCell) {
  player_money = 10000;
  const vec2 site = building_cell({elf_home}, 8);
  build_at(site);
  tower* t = tower_list[0];
  ASSERT_TRUE(d.run_until([t] { return t->type == 1; }, 30000));
  // On the way home: a leg ends, and a new job comes in mid-leg.
  ASSERT_TRUE(d.run_until([] { return !the_elf->at_leg_end(); }, 2000));
  ASSERT_FALSE(the_elf->has_jobs());
  ASSERT_EQ(the_elf->moving, 0);
  build_at(building_cell({elf_home, cell_at(site)}, 4));
  tower* next = tower_list[1];
  ASSERT_TRUE(d.run_until([] { return the_elf->moving != 0; }, 1000));
  EXPECT_EQ(the_elf->target, cell_at(next->position()));
  EXPECT_TRUE(d.run_until([next] { return next->type == 1; }, 30000));
}

TEST_F(ElfCycle, BonusesThatRanOutLeaveTheMapTogetherAndAPickedOneStays) {
  auto* a = new click({0.8f, 0.9f}, false);
  auto* b = new click({0.9f, 0.9f}, false);
  auto* kept = new click({1.0f, 0.9f}, false);
  auto* present = new click({1.1f, 0.9f}, true);
  click_list = {a, b, kept, present};
  kept->picked = 1;
  picked_count = 1;
  for (click* c : click_list) c->lifetime.set(100, false);
  d.run_for(200);
  ASSERT_EQ(click_list.size(), 2u) << "both run-out bonuses went in one frame";
  EXPECT_EQ(click_list[0], kept);
  EXPECT_EQ(click_list[1], present) << "a present never runs out";
  EXPECT_EQ(kept->queued, 1);
  ASSERT_EQ(the_elf->jobs.size(), 1u);
  EXPECT_EQ(the_elf->current_job().item, kept);
}

TEST_F(ElfCycle, TheFirstMapsTutorialSpeaksAtTheFirstFinishAndAtTheThirdTower) {
  reset_help_seen();
  help_on = 1;
  player_money = 100000;
  std::vector<cell_xy> taken;
  for (int i = 0; i < 3; ++i) {
    const vec2 p = building_cell(taken, 4);
    taken.push_back(cell_at(p));
    build_at(p);
  }
  ASSERT_EQ(tower_list.size(), 3u);
  tower* first = tower_list[0];
  ASSERT_TRUE(d.run_until([first] { return first->type == 1; }, 30000));
  EXPECT_STREQ(help_files[help_index], "data\\help\\5_monsters.s") << "the third tower stands";
  EXPECT_TRUE(help_seen[3]) << "after the elf's first finished job";
  close_help();
  wave_gate.set(1 << 30, false);  // no monster, and so no page of its own
  tower* last = tower_list[2];
  ASSERT_TRUE(d.run_until([last] { return last->type == 1; }, 60000));
  EXPECT_FALSE(find_image("help_bg")->is_visible()) << "each page shows once";
}

// On map 1 the page on the second tower family comes when the elf has done its
// first job, tutorial on or not, and stops the match while it is up.
TEST_F(ElfCycle, MapOnesPageComesAtTheFirstFinishedJobAndPausesTheGame) {
  finish();
  start(1);
  reset_help_seen();
  ASSERT_EQ(help_on, 0);
  player_money = 100000;
  build_at(building_cell());
  ASSERT_EQ(tower_list.size(), 1u);
  tower* t = tower_list[0];
  ASSERT_TRUE(d.run_until([] { return the_elf->working != 0; }, 20000));
  EXPECT_FALSE(find_image("help_bg")->is_visible()) << "not before the job is done";
  EXPECT_EQ(paused, 0);
  ASSERT_TRUE(d.run_until([t] { return t->type == 1; }, 20000));
  ASSERT_LT(help_index, help_file_count);
  EXPECT_STREQ(help_files[help_index], "data\\help\\10_settower_two.s");
  EXPECT_TRUE(find_image("help_bg")->is_visible());
  EXPECT_EQ(paused, 1) << "the match stands while the page is up";
}

// The elf's hammering is heard when a build starts, not for a fetch.
TEST_F(ElfCycle, BuildingStartsWithItsSound) {
  testing_support::sound_check sounds = {"build.ogg"};
  ASSERT_TRUE(sounds.open());
  player_money = 10000;
  build_at(building_cell());
  ASSERT_TRUE(d.run_until([] { return the_elf->working != 0; }, 20000));
  EXPECT_NE(the_elf->working, 0);
  EXPECT_TRUE(sounds.playing("build.ogg"));
}

}  // namespace
