// The waypoint step at a monster's leg end, case by case, and the monster pass
// that removes escaped monsters without passing over the next one.
#include <functional>
#include <string>

#include "common/sound_check.h"
#include "common/timer_boundary.h"
#include "game/match/monster_rules_fixture.h"
#include "game/match/waypoints.h"

namespace {

using Waypoints = monster_rules_test;

TEST_F(Waypoints, WhatAMonsterDoesAtItsLegEnd) {
  constexpr cell_xy gift{8, 8};
  constexpr cell_xy other_gift{12, 5};
  struct step_case {
    const char* name;
    int32_t map;
    cell_xy at, target;
    uint8_t fleeing;
    int32_t presents;
    std::function<void(Waypoints&)> arrange;  // presents on the map
    // What follows.
    bool escapes;
    cell_xy new_target;
    uint8_t now_fleeing, now_carrying;
    int32_t presents_after;
    std::size_t clicks_after;
  };
  auto none = [](Waypoints&) {};
  auto gift_lies = [](Waypoints& t) { t.present_at(gift); };
  auto gift_queued = [](Waypoints& t) {
    click& c = t.present_at(gift);
    // A present with both flags set stays in click_list but cannot be stolen, so these rows still
    // expect it there afterwards.
    c.picked = c.queued = 1;
  };
  auto gift_queued_and_another = [](Waypoints& t) {
    click& c = t.present_at(gift);
    c.picked = c.queued = 1;
    t.present_at(other_gift);
  };
  // The two kinds of theft are counted differently. Taking from the pile lowers presents_left,
  // 6000 to 5999, while taking a lying present leaves the count at 6000 and removes its click,
  // from 1 to 0.
  const step_case cases[] = {
      {"steals from the pile and flees", 1, pile, pile, 0, 6000, none, false, exit, 1, 1, 5999, 0},
      {"the empty pile: flees empty-handed", 4, pile, pile, 0, 0, none, false, exit, 1, 0, 0, 0},
      {"map 4 pile", 4, pile, pile, 0, 6, none, false, exit, 1, 1, 5, 0},
      {"takes a lying present", 1, gift, gift, 0, 6000, gift_lies, false, exit, 1, 1, 6000, 0},
      {"a queued present cannot be taken", 1, gift, gift, 0, 6000, gift_queued, false, exit, 0, 0, 6000, 1},
      {"turns to the pile on map 4", 4, gift, gift, 0, 6, gift_queued, false, pile, 0, 0, 6, 1},
      {"turns to another present", 1, gift, gift, 0, 6000, gift_queued_and_another, false, other_gift, 0, 0, 6000, 2},
      {"fleeing reaches a present's cell", 1, gift, gift, 1, 6000, gift_lies, false, exit, 1, 0, 6000, 1},
      {"leaves by the exit", 1, exit, exit, 0, 6000, none, true, exit, 0, 0, 6000, 0},
      {"goes for a present instead of leaving", 1, exit, exit, 0, 6000, gift_lies, false, gift, 0, 0, 6000, 1},
      {"map 4: turns at the exit toward the pile", 4, exit, exit, 0, 6, none, false, pile, 0, 0, 6, 0},
      {"fleeing escapes at the exit", 4, exit, exit, 1, 6, none, true, exit, 1, 0, 6, 0},
      {"on the way: the next leg", 1, {5, 5}, pile, 0, 6000, none, false, pile, 0, 0, 6000, 0},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row gets a freshly built fixture. The pair runs in this order because the framework
    // has already called SetUp once and will call TearDown once more after the body.
    TearDown();
    SetUp();
    play_map(c.map);
    presents_left = c.presents;
    c.arrange(*this);
    enemy& e = monster_at(c.at);
    e.target = c.target;
    e.fleeing = c.fleeing;
    // A path from a cell to itself leads nowhere, so a monster already standing on its target gets
    // one to the exit instead. In the rows that start on the exit both ends are still the same
    // cell.
    find_path(c.at, c.target == c.at ? exit : c.target, false, e.path);

    EXPECT_EQ(waypoint_step(e), c.escapes);
    EXPECT_EQ(e.target, c.new_target);
    EXPECT_EQ(e.fleeing, c.now_fleeing);
    EXPECT_EQ(e.carrying, c.now_carrying);
    EXPECT_EQ(presents_left, c.presents_after);
    EXPECT_EQ(click_list.size(), c.clicks_after);
    // An escaping monster is about to be removed, so it is given no new leg to check.
    if (!c.escapes) {
      EXPECT_FALSE(e.at_leg_end()) << "a new leg starts";
      // Calling back on an empty path would be undefined, hence the guard. The last cell of a path
      // is its goal.
      if (!e.path.empty()) {
        EXPECT_EQ(e.path.back(), e.target) << "planned to the new target";
      }
    }
  }
}

TEST_F(Waypoints, ATheftFromThePileOnMap4StartsTheFigure) {
  play_map(4);
  presents_left = 6;
  ddm_row = 0;
  ddm_timer = {};
  ddm_timer.set(0, false);
  ddm_timer.start = game_clock - 16;  // the set-up's 0 ms, a frame ago
  enemy& e = monster_at(pile);
  e.target = pile;
  waypoint_step(e);
  EXPECT_EQ(ddm_row, 1);
  EXPECT_EQ(ddm_timer.duration, 1150);
  EXPECT_EQ(ddm_timer.start, game_clock);

  ddm_row = 0;
  enemy& next = monster_at(pile);
  next.target = pile;
  // 500 ms is less than the 1150 ms the first theft gave the figure, so its timer is still running
  // at the second theft.
  game_clock += 500;
  waypoint_step(next);
  EXPECT_EQ(ddm_row, 0) << "not while the figure still plays";
  // Both thefts took a present, 6 to 5 to 4, although only the first one moved the figure.
  EXPECT_EQ(presents_left, 4);

  play_map(1);
  ddm_row = 0;
  // The start lies 5000 ms back, so a timer still running cannot be the reason the row stays at 0;
  // only the map can.
  ddm_timer.start = game_clock - 5000;
  enemy& third = monster_at(pile);
  third.target = pile;
  waypoint_step(third);
  EXPECT_EQ(ddm_row, 0) << "only on map 4";
}

// A theft changes the figure's row only after 1089 of the 1100 ms a kill
// gave it, not at that frame.
TEST_F(Waypoints, TheFiguresTimerActsOnlyPastItsBoundary) {
  // Lives outside the lambdas because the first one creates the monster and the second one steps
  // it.
  enemy* thief = nullptr;
  // The first lambda arms the timer, and the second runs the step and reports whether it acted.
  // The helper compares that answer around the given boundary.
  testing_support::expect_acts_only_past({
      {"the figure after a theft", 1089, [&] {
         play_map(4);
         presents_left = 6;
         ddm_row = 0;
         ddm_timer.set(1100, false);
         thief = &monster_at(pile);
         thief->target = pile;
       }, [&] {
         waypoint_step(*thief);
         return ddm_row == 1;
       }},
  });
}

TEST_F(Waypoints, WithoutAPathTheMonsterStaysAndTriesAgain) {
  enemy& e = monster_at({5, 5});
  e.target = pile;
  // An empty path stands for no way found. The step reports no escape and keeps both the target
  // and the leg end, so the next pass comes back to the same decision.
  e.path.clear();
  EXPECT_FALSE(waypoint_step(e));
  EXPECT_TRUE(e.at_leg_end());
  EXPECT_EQ(e.target, pile);
}

TEST_F(Waypoints, ThePassRemovesNeighbouringEscapesAndUpdatesTheRest) {
  play_map(1);
  enemy& walker = monster_at({5, 5});
  walker.target = pile;
  find_path({5, 5}, pile, false, walker.path);
  // The two escapes sit side by side in enemy_list, between walker and last. A pass that erased an
  // entry and still advanced its index would skip the second escape, or skip last.
  for (int i = 0; i < 2; ++i) {
    enemy& e = monster_at(exit);
    e.target = exit;
    e.fleeing = 1;
  }
  enemy& last = monster_at({6, 6});
  last.target = pile;
  find_path({6, 6}, pile, false, last.path);

  run_monster_pass();
  EXPECT_EQ(monsters_escaped, 2);
  // The size is asserted first because the next lines index the list. Comparing addresses shows
  // that the survivors are the original objects in their original order.
  ASSERT_EQ(enemy_list.size(), 2u);
  EXPECT_EQ(enemy_list[0], &walker);
  EXPECT_EQ(enemy_list[1], &last);
  EXPECT_FALSE(last.at_leg_end()) << "the one after the escapes had its step";
  EXPECT_TRUE(field.g.cells[6][6].flags() & cell_marked) << "and its mark";
  // The removed monsters must leave no mark on the exit cell.
  EXPECT_FALSE(field.g.cells[exit.x][exit.y].flags() & cell_marked);
}

// A theft is heard: from the pile only on map 4, a present lying on the map
// on every map; a boss laughs its own laugh.
TEST_F(Waypoints, TheftsAreHeardFromThePileOnlyOnMap4AndFromTheGroundEverywhere) {
  constexpr cell_xy gift{8, 8};
  struct row {
    int32_t map;
    bool from_pile, boss;
    const char* sound;  // nullptr: none
  };
  // The pile rows differ by map: on map 4 the laugh depends on the boss flag, and on maps 1 and 3
  // the theft is silent for either kind. The ground rows expect a laugh on maps 0, 1 and 4.
  const row rows[] = {{4, true, false, "heh.ogg"},  {4, true, true, "troll.ogg"}, {1, true, false, nullptr},
                      {3, true, true, nullptr},     {1, false, false, "heh.ogg"}, {0, false, true, "troll.ogg"},
                      {4, false, false, "heh.ogg"}};
  testing_support::sound_check sounds = {"heh.ogg", "troll.ogg"};
  ASSERT_TRUE(sounds.open());
  for (const row& r : rows) {
    SCOPED_TRACE("map " + std::to_string(r.map) + (r.from_pile ? " pile" : " ground") + (r.boss ? " boss" : ""));
    play_map(r.map);
    presents_left = 6;
    const cell_xy at = r.from_pile ? pile : gift;
    if (!r.from_pile) present_at(gift);
    enemy& e = monster_at(at, r.boss);
    e.target = at;
    sounds.quiet();  // a boss is heard as it comes, too
    waypoint_step(e);
    // A silent row proves something only if the theft really happened, so this is asserted before
    // listening.
    ASSERT_EQ(e.carrying, 1) << "it stole";
    // Both sounds are checked in every row, so the wrong laugh fails as well as a missing one. The
    // null test comes first because a std::string cannot be built from a null pointer.
    for (const char* name : {"heh.ogg", "troll.ogg"})
      EXPECT_EQ(sounds.playing(name), r.sound && std::string(r.sound) == name) << name;
  }
}

}  // namespace
