// A match frame by frame on the headless driver: the player's clicks on the map
// (targets, building, selection), the keys, the survive clock, and the map
// taking no clicks behind the in-game menu or an end dialog.
#include <gtest/gtest.h>

#include <vector>

#include "game/map/path_finding.h"
#include "game/match/map_input.h"
#include "common/timer_boundary.h"
#include "game/match/sleep_effect.h"
#include "game/match/survive_clock.h"
#include "match_fixture.h"

namespace {

using GameScene = match_scene;

tower* finished_tower_at(GameScene& s, vec2 p) {
  s.build_at(p);
  EXPECT_EQ(tower_list.size(), 1u);
  tower* t = tower_list.back();
  EXPECT_TRUE(s.d.run_until([t] { return t->type == 1; }, 20000)) << "the elf builds it";
  return t;
}

TEST_F(GameScene, PlacingChargesThePriceAndRaisesItInSinglePrecision) {
  struct row {
    float step;
    int32_t second_price, third_price;
  };
  // 1.15f x 100 lands on 115 exactly; 1.2f lies above 1.2, so 100 x 1.2 goes up to 121.
  for (row r : {row{1.15f, 115, 133}, row{1.2f, 121, 146}}) {
    SCOPED_TRACE(r.step);
    finish();
    start(0);
    stprice_progress = r.step;
    tower_price = 100;
    player_money = 1000;
    const vec2 first = building_cell();
    build_at(first);
    ASSERT_EQ(tower_list.size(), 1u);
    EXPECT_EQ(player_money, 900);
    EXPECT_EQ(tower_price, r.second_price);
    EXPECT_EQ(placing_tower, 0) << "one tower per use of the button";
    build_at(building_cell({cell_at(first)}, 4));
    ASSERT_EQ(tower_list.size(), 2u);
    EXPECT_EQ(player_money, 900 - r.second_price);
    EXPECT_EQ(tower_price, r.third_price);
  }
}

TEST_F(GameScene, ANewSiteStandsOnItsCellCentreAndTheElfIsSentThere) {
  const vec2 p = building_cell();
  build_at(p);
  ASSERT_EQ(tower_list.size(), 1u);
  tower* t = tower_list[0];
  const cell_xy c = cell_at(p);
  EXPECT_FLOAT_EQ(t->x, grid->cell_centre(c.x, c.y).x);
  EXPECT_FLOAT_EQ(t->y, grid->cell_centre(c.x, c.y).y);
  EXPECT_EQ(t->type, 0);
  EXPECT_EQ(t->next_type, 1);
  EXPECT_TRUE(grid->cells[c.x][c.y].flags() & cell_tower);
  ASSERT_TRUE(the_elf->has_jobs());
  EXPECT_EQ(the_elf->current_job().tower, t);
  EXPECT_EQ(the_elf->current_job().item, nullptr);
  EXPECT_EQ(selected_tower, nullptr) << "placing selects nothing";
}

TEST_F(GameScene, ACellWhereNoTowerMayStandKeepsTheTowerInHandUntilARightClick) {
  player_money = 1000;
  const vec2 p = building_cell();
  build_at(p);
  const int32_t money = player_money, price = tower_price;
  const cell_xy c = cell_at(p);
  // On the new tower, and next to it.
  for (vec2 q : {grid->cell_centre(c.x, c.y), grid->cell_centre(c.x + 1, c.y)}) {
    build_at(q);
    EXPECT_EQ(placing_tower, 1);
    EXPECT_EQ(tower_list.size(), 1u);
    EXPECT_EQ(player_money, money);
    EXPECT_EQ(tower_price, price);
    EXPECT_EQ(selected_tower, nullptr);
  }
  d.right_click(p.x, p.y);
  EXPECT_EQ(placing_tower, 0);
  d.click(building_cell({c}, 4).x, building_cell({c}, 4).y);
  EXPECT_EQ(tower_list.size(), 1u) << "without a tower in hand a click only selects";
}

TEST_F(GameScene, SelectionTakesOnlyAFinishedTowerAndEmptyGroundDeselects) {
  const vec2 p = building_cell();
  tower* t = finished_tower_at(*this, p);
  EXPECT_EQ(selected_tower, t) << "finished while none was selected";
  d.right_click(p.x, p.y);
  EXPECT_EQ(selected_tower, nullptr);

  d.click(t->x, t->y - 0.03f);
  EXPECT_EQ(selected_tower, t);
  const vec2 ground = building_cell({cell_at(p)}, 4);
  d.click(ground.x, ground.y);
  EXPECT_EQ(selected_tower, nullptr) << "a click on empty ground";

  d.click(t->x, t->y - 0.03f);
  ASSERT_EQ(selected_tower, t);
  t->choose_upgrade(1);  // being upgraded: type and next type differ
  d.click(t->x, t->y - 0.03f);
  EXPECT_EQ(selected_tower, nullptr) << "a tower being upgraded cannot be selected";
}

TEST_F(GameScene, AFinishedBuildLeavesAnotherSelectedTowerSelected) {
  const vec2 p = building_cell();
  tower* first = finished_tower_at(*this, p);
  ASSERT_EQ(selected_tower, first);
  build_at(building_cell({cell_at(p)}, 4));
  tower* second = tower_list.back();
  ASSERT_TRUE(d.run_until([second] { return second->type == 1; }, 20000));
  EXPECT_EQ(selected_tower, first);
  EXPECT_EQ(second->active, 1);
}

TEST_F(GameScene, AClickOnAMonsterAimsEveryTowerAtItAndSelectsTheTowerBeneath) {
  const vec2 p = building_cell();
  tower* t = finished_tower_at(*this, p);
  selected_tower = nullptr;
  auto* other = new enemy({0.3f, 1.2f}, false);
  auto* over = new enemy({t->x, t->y - 0.03f}, false);
  enemy_list = {other, over};
  other->marked = 1;
  d.click(t->x, t->y - 0.03f);
  EXPECT_EQ(t->target_id, over->entity_id);
  EXPECT_EQ(over->marked, 1);
  EXPECT_EQ(other->marked, 0);
  EXPECT_EQ(selected_tower, t) << "selection runs after the target choice";
}

TEST_F(GameScene, WithoutATowerAClickOnAMonsterOnlyClosesTheFirstPage) {
  reset_help_seen();
  show_help("data\\help\\1_intro.s");
  ASSERT_EQ(paused, 1);
  auto* e = new enemy({1.0f, 0.9f}, false);
  enemy_list = {e};
  d.click(e->x, e->y);
  EXPECT_EQ(e->marked, 0);
  EXPECT_EQ(paused, 0) << "the page closed and the game goes on";
  EXPECT_FALSE(find_image("help_bg")->is_visible());
}

// With the in-game menu or an end dialog over the map, a click there must not
// close the tutorial page behind (which would resume the clock), nor build,
// spend, select, aim or pick anything. Without the cover the same clicks do all
// of that, so each check below can fail.
TEST_F(GameScene, TheMapTakesNoClicksBehindTheMenuOrADialog) {
  struct cover {
    const char* name;
    void (*show)();
  };
  const cover covers[] = {
      {"none", [] {}},
      {"menu by Esc", [] { last_key_up = 27; }},
      {"win dialog", [] { run_hook(screens.show_win_dialog); }},
      {"lose dialog", [] { run_hook(screens.show_lose_dialog); }},
  };
  for (const cover& c : covers) {
    SCOPED_TRACE(c.name);
    finish();
    start(0);
    reset_help_seen();
    help_on = 0;
    show_help("data\\help\\1_intro.s");
    d.run_for(500);
    c.show();
    d.frame();
    const bool covered = std::string(c.name) != "none";
    ASSERT_EQ(map_covered(), covered);

    player_money = 1000;
    tower_price = 100;
    const vec2 site = building_cell();
    build_at(site);
    EXPECT_EQ(tower_list.size(), covered ? 0u : 1u);
    EXPECT_EQ(player_money, covered ? 1000 : 900);
    EXPECT_EQ(paused, covered ? 1 : 0);
    EXPECT_EQ(find_image("help_bg")->is_visible(), covered);

    if (!tower_list.empty()) {
      ASSERT_TRUE(d.run_until([] { return tower_list[0]->type == 1; }, 20000));
    }
    selected_tower = nullptr;
    auto* e = new enemy(site.x < 1.0f ? vec2{site.x + 0.4f, site.y} : vec2{site.x - 0.4f, site.y}, false);
    enemy_list = {e};
    auto* item = new click({e->x, e->y + 0.25f}, true);
    click_list = {item};
    d.click(item->x, item->y);
    EXPECT_EQ(item->picked, covered ? 0 : 1);
    EXPECT_EQ(picked_count, covered ? 0 : 1);
    d.click(e->x, e->y);
    EXPECT_EQ(e->marked, covered ? 0 : 1);
    if (!covered) {
      d.click(tower_list[0]->x, tower_list[0]->y - 0.03f);
      EXPECT_EQ(selected_tower, tower_list[0]);
    }
  }
}

TEST_F(GameScene, TheRestOfTheFrameRunsBehindTheMenu) {
  placing_tower = 1;
  selected_tower = nullptr;
  last_key_up = 27;
  d.frame();
  ASSERT_TRUE(find_image("gamemenu0")->is_visible());
  EXPECT_EQ(last_key_up, 0) << "the key is taken";
  EXPECT_EQ(paused, 1);
  const vec2 p = building_cell();
  d.right_click(p.x, p.y);
  EXPECT_EQ(placing_tower, 0) << "a right click still drops the tower in hand";
  find_image("gamemenu0")->hide_now();
  int opened = 0;
  static int* count = &opened;
  screens.open_game_menu = [] { ++*count; };
  d.key(27);
  d.key(27);
  EXPECT_EQ(opened, 2) << "Esc opens the menu whatever the state, also while paused";
}

TEST_F(GameScene, SurviveClockCountsPlayedSecondsAndRollsOverAfterTwelve) {
  struct row {
    int32_t h, m, s;
    int32_t next_h, next_m, next_s;
  };
  wave_mode = 0;
  for (row r : {row{12, 59, 59, 0, 0, 0}, row{0, 0, 59, 0, 1, 0}, row{0, 59, 59, 1, 0, 0}, row{3, 4, 5, 3, 4, 6}}) {
    clock_hours = r.h, clock_minutes = r.m, clock_seconds = r.s;
    survive_clock_timer.set(1000, false);
    d.run_for(980);
    EXPECT_EQ(clock_seconds, r.s) << "not before a second has passed";
    d.run_for(20);
    EXPECT_EQ(clock_hours, r.next_h);
    EXPECT_EQ(clock_minutes, r.next_m);
    EXPECT_EQ(clock_seconds, r.next_s);
  }
  pause_clock();
  d.run_for(3000);
  EXPECT_EQ(clock_seconds, 4 + 2) << "the clock stands still while paused";
  wave_mode = 1;
  resume_clock();
  d.run_for(3000);
  EXPECT_EQ(clock_seconds, 6) << "a campaign map does not count";
}

// A second is counted after 999 ms of the clock's 1000, the sleep effect shows
// after 19980 of the snowman's 20000 ms rest; neither at that frame.
TEST_F(GameScene, SurviveClockAndSleepEffectActOnlyPastTheirBoundary) {
  finish();
  load_effects();  // the shipped templates, "zzz" among them, whatever ran before
  start(4);
  testing_support::expect_acts_only_past({
      {"the survive clock", 999, [] {
         wave_mode = 0;
         clock_seconds = 0;
         survive_clock_timer.set(1000, false);
       }, [] {
         tick_survive_clock();
         return clock_seconds == 1;
       }},
      {"the sleep effect", 19980, [] {
         if (zzz_effect) stop_effect(zzz_effect);
         zzz_effect = 0;
         the_snowman->cooldown_timer.set(20000, false);
       }, [] {
         update_sleep_effect();
         return zzz_effect != 0;
       }},
  });
}

TEST_F(GameScene, SleepEffectShowsOnTheSnowmansMapAndStopsElsewhere) {
  finish();
  start(4);
  zzz_effect = 0;
  d.run_for(100);
  EXPECT_NE(zzz_effect, 0) << "the snowman is ready to be woken";
  const int32_t first = zzz_effect;
  d.run_for(100);
  EXPECT_EQ(zzz_effect, first) << "started once";
  // Woken: the snowman's update stops the effect and rests for its cooldown.
  stop_effect(zzz_effect);
  zzz_effect = 0;
  the_snowman->cooldown_timer.set(1000, false);
  d.run_for(900);
  EXPECT_EQ(zzz_effect, 0) << "not while it rests";
  d.run_for(200);
  EXPECT_NE(zzz_effect, 0) << "again once it can be woken";
  current_map = 0;
  d.frame();
  EXPECT_EQ(zzz_effect, 0);
}

TEST_F(GameScene, ASecondMatchOnTheSnowmansMapShowsTheSleepEffectFromItsStart) {
  auto effect_runs = [] {
    for (const effect_record& r : live_effects)
      if (r.handle == zzz_effect) return true;
    return false;
  };
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE(match);
    finish();
    start(4);
    d.run_for(100);
    EXPECT_NE(zzz_effect, 0);
    EXPECT_TRUE(effect_runs());
  }
}

// A monster standing still on the map at `p` (held by a long freeze), owned by
// the match.
enemy* still_monster(vec2 p) {
  enemy* e = new enemy(p, false);
  enemy_list.push_back(e);
  combat_world.data(e->entity_id)->stopped = 1 << 20;
  return e;
}

// A way planned afresh to `to`: as long as the finder's own and ending there
// (ties between equal ways may fall either way).
void expect_planned(const path& got, cell_xy from, cell_xy to, bool straight, const char* who) {
  path want;
  find_path(from, to, straight, want);
  ASSERT_GT(want.size(), 1u) << who;
  EXPECT_EQ(got.size(), want.size()) << who;
  ASSERT_FALSE(got.empty()) << who;
  EXPECT_EQ(got.back(), to) << who;
}

// The tower changes the costs of the map: every monster plans its way again,
// a fleeing one toward the exit, and so does the elf (straight) toward its
// target; none of them in the frames before.
TEST_F(GameScene, ABuildSendsEveryMonsterAndTheElfOnANewWay) {
  const cell_xy pile = pile_cells[current_map];
  const cell_xy exit = exit_cells[current_map];
  enemy* walker = still_monster(grid->cell_centre(exit.x, exit.y));
  walker->target = pile;
  enemy* fleeing = still_monster(grid->cell_centre(pile.x, pile.y));
  fleeing->target = pile;
  fleeing->fleeing = 1;
  const vec2 site = building_cell({exit, pile}, 3);

  // The frames of a click; the paths go stale just before the release.
  placing_tower = 1;
  d.point(site.x, site.y);
  d.frame();
  d.window.left = true;
  d.frame();
  d.frame();
  // A stale way of one step onto a road cell beside each (the frames before
  // the build start that leg, which the freeze then holds).
  const auto stale = [](cell_xy c) {
    path p;
    for (int dx = -1; dx <= 1 && p.empty(); ++dx)
      for (int dy = -1; dy <= 1 && p.empty(); ++dy)
        if ((dx || dy) && grid->is_free_cell(c.x + dx, c.y + dy)) p.push_back({c.x + dx, c.y + dy});
    return p;
  };
  walker->path = stale(exit);
  fleeing->path = stale(pile);
  the_elf->target = exit;
  the_elf->path = path{};
  the_elf->path.push_back({0, 0});
  d.window.left = false;
  d.frame();
  ASSERT_EQ(tower_list.size(), 1u) << "built";

  // The monsters' ways go on from the road cell their current leg ends on.
  expect_planned(walker->path, cell_at(walker->leg_end), pile, false, "toward its target");
  expect_planned(fleeing->path, cell_at(fleeing->leg_end), exit, false, "a fleeing one toward the exit");
  EXPECT_NE(cell_at(walker->leg_end), exit) << "the stale leg is still walked";
  expect_planned(the_elf->path, cell_at(the_elf->position()), exit, true, "the elf, straight");
}

// Halfway along a diagonal step a monster stands over the corner of a cell off
// the road. A build then plans its way on from the cell it walks to: planned
// from the snow under it, the way would lead off the road, where it would stay
// for good (and a present it dropped there would strand the elf).
TEST_F(GameScene, AMonsterBetweenTwoRoadCellsPlansItsNewWayFromTheCellItWalksTo) {
  auto road = [](int x, int y) { return map_grid::inside(x, y) && grid->is_free_cell(x, y); };
  cell_xy a{-1, -1};
  for (int x = 1; x < grid_size - 1 && a.x < 0; ++x)
    for (int y = 1; y < grid_size - 1 && a.x < 0; ++y)
      if (road(x, y) && road(x + 1, y - 1) && !road(x, y - 1)) a = {x, y};
  ASSERT_GE(a.x, 0) << "the fixture: a diagonal step past the edge of the road";
  const cell_xy b{a.x + 1, a.y - 1};
  const vec2 from = grid->cell_centre(a.x, a.y), to = grid->cell_centre(b.x, b.y);
  enemy* walker = still_monster(from);
  walker->target = exit_cells[current_map];
  walker->start_leg(to);
  walker->x = (from.x + to.x) / 2;
  walker->y = (from.y + to.y) / 2;
  const cell_xy under = cell_at(walker->position());
  ASSERT_FALSE(road(under.x, under.y)) << "the fixture: the monster stands over the snow off the road";

  build_at(building_cell({a, b, exit_cells[current_map]}, 4));
  ASSERT_EQ(tower_list.size(), 1u) << "built";
  ASSERT_FALSE(walker->path.empty());
  for (const cell_xy& c : walker->path) EXPECT_TRUE(road(c.x, c.y)) << c.x << "," << c.y;
  EXPECT_EQ(walker->path.back(), exit_cells[current_map]);
}

// Monsters standing one over the other: a click takes the first of the list
// as every tower's target and marks only it.
TEST_F(GameScene, TheFirstMonsterUnderThePointerBecomesTheTarget) {
  const vec2 p = building_cell();
  tower_list.push_back(new tower(building_cell({cell_at(p)}, 4)));
  tower_list.push_back(new tower(building_cell({cell_at(p), cell_at(tower_list[0]->position())}, 4)));
  enemy* first = still_monster(p);
  enemy* second = still_monster(p);
  second->marked = 1;
  d.click(p.x, p.y - 0.03f);
  for (tower* t : tower_list) EXPECT_EQ(t->target_id, first->entity_id);
  EXPECT_EQ(first->marked, 1);
  EXPECT_EQ(second->marked, 0);
}

// The snowman stands on every map but only acts on map 4: elsewhere it never
// even looks for a monster in its reach.
TEST_F(GameScene, TheSnowmanIsUpdatedOnlyOnMap4) {
  for (int32_t map = 0; map <= 4; ++map) {
    SCOPED_TRACE(map);
    finish();
    start(map);
    ASSERT_TRUE(the_snowman);
    still_monster({the_snowman->x, the_snowman->y + 0.1f});
    d.run_for(100);
    EXPECT_EQ(the_snowman->target_id != 0, map == 4);
  }
}

}  // namespace
