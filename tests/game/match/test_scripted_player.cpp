// A scripted new player on our real content, with the tutorial on and a fixed
// seed: the campaign maps it must win, the map an idle player loses, and a
// survive match that ends with its time recorded.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "game/balance/gameset.h"
#include "game/match/match_setup.h"
#include "game/match/scripted_player.h"
#include "game/match/tutorial.h"

namespace {

using testing_support::end_dialogs;
using testing_support::match_driver;
using testing_support::scripted_player;

struct ScriptedPlayer : ::testing::Test {
  match_driver d{match_driver::options{.seed = 20261219u}};
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  int32_t match_start = 0;

  void SetUp() override {
    d.register_match_scenes();
    end_dialogs::install();
  }
  void TearDown() override {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("map %d: game time %.1f s, money %d, presents %d/%d, pile %d, escaped %d, wave %d/%zu, "
                "bonuses collected %d used %d, wall %.2f s\n",
                current_map, clock_diff(game_clock, match_start) / 1000.0, player_money, presents_collected,
                current_map < 5 ? map_presents[current_map] : 0, presents_left, monsters_escaped, wave_index,
                wave_list.size(), scripted_player::bonuses_collected(), scripted_player::bonuses_used, wall);
  }

  // The map plays out: the win comes with its last two waves, not halfway.
  static void expect_won_late() {
    EXPECT_GE(wave_index + 2, static_cast<int32_t>(wave_list.size()))
        << "won at wave " << wave_index + 1 << " of " << wave_list.size();
  }

  void plays_to_a_win(int32_t map, scripted_player::plan plan) {
    start(map);
    scripted_player p(d, std::move(plan));
    p.play(60 * 60 * 1000);
    EXPECT_TRUE(p.won());
    EXPECT_EQ(end_dialogs::losses, 0);
    if (map < 4) expect_won_late();
  }

  // A new player: the main menu has cleared the pages seen and the tutorial is on.
  void start(int32_t map) {
    reset_help_seen();
    help_on = 1;
    start_map_game(map);
    match_start = game_clock;
  }
};

TEST_F(ScriptedPlayer, WinsTheFirstMap) {
  start(0);
  scripted_player p(d, {3, {}, 0});
  p.play(30 * 60 * 1000);
  EXPECT_TRUE(p.won());
  EXPECT_GE(presents_collected, map_presents[0]);
  EXPECT_EQ(end_dialogs::losses, 0);
  EXPECT_GE(scripted_player::bonuses_used, 1) << "a bonus picked up on the map and spent";
  // Every page of the first map comes before its win; the upgrade page
  // belongs to map 1 and the snowman's pages to the last map.
  for (int32_t i = 0; i < help_file_count; ++i) {
    const std::string page = help_files[i];
    if (page == "data\\help\\10_settower_two.s" || page.find("snowman") != std::string::npos) continue;
    EXPECT_TRUE(help_seen[i]) << page << ": the tutorial led the way";
  }
}

}  // namespace

namespace {

TEST_F(ScriptedPlayer, WinsMap1) { plays_to_a_win(1, {6, {1}, 1}); }

TEST_F(ScriptedPlayer, WinsMap2) { plays_to_a_win(2, {6, {1}, 1}); }

TEST_F(ScriptedPlayer, WinsMap3) { plays_to_a_win(3, {6, {1, 1}, 2}); }

TEST_F(ScriptedPlayer, WinsTheLastMap) { plays_to_a_win(4, {6, {1, 1, 1}, 3}); }

TEST_F(ScriptedPlayer, AnIdlePlayerLosesMap1) {
  start(1);
  scripted_player p(d, {});
  p.idle(60 * 60 * 1000);
  EXPECT_TRUE(p.lost());
  EXPECT_EQ(end_dialogs::wins, 0);
}

// A player who puts down one tower and then only watches. It plays before the
// scripted survive below, whose last bonus may still be running.
TEST_F(ScriptedPlayer, OneTowerAndWaitingDoesNotHoldOutInSurvive) {
  reset_help_seen();
  start_survive_game();
  match_start = game_clock;
  scripted_player p(d, {1, {}, 0});
  while (tower_list.empty() && clock_diff(game_clock, match_start) < 30 * 1000) p.play(100);
  ASSERT_EQ(tower_list.size(), 1u);
  p.idle(10 * 60 * 1000);
  ASSERT_EQ(end_dialogs::survive_ends, 1);
  EXPECT_LE(end_dialogs::survive_seconds, 2 * 60);
}

// Holding out is a matter of building well: the scripted player's four towers
// last eight minutes while the monsters grow tougher minute by minute.
TEST_F(ScriptedPlayer, ASurviveMatchEndsAndKeepsItsTime) {
  reset_help_seen();
  start_survive_game();
  match_start = game_clock;
  scripted_player p(d, {4, {1}, 1});
  int32_t made_before = 0;
  for (int minute = 1; minute <= 60 && end_dialogs::survive_ends == 0; ++minute) {
    p.play(60 * 1000);
    std::printf("survive minute %d: %d monsters made (%d in total), life %d, pile %d, escaped %d\n", minute,
                monsters_created - made_before, monsters_created, monster_types[0].life, presents_left,
                monsters_escaped);
    made_before = monsters_created;
  }
  ASSERT_EQ(end_dialogs::survive_ends, 1);
  EXPECT_GE(end_dialogs::survive_seconds, 8 * 60);
  EXPECT_EQ(end_dialogs::survive_seconds, clock_hours * 3600 + clock_minutes * 60 + clock_seconds);
  d.run_for(2000);
  EXPECT_EQ(end_dialogs::survive_ends, 1) << "the end and its time are taken once";
}

}  // namespace
