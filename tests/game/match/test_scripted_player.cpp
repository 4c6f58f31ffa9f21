// A scripted new player on our real content, with the tutorial on and a fixed
// seed: the campaign maps it must win, the map an idle player loses, and a
// survive match that ends with its time recorded.
#include <chrono>
#include <cstdio>
#include <string>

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
    std::printf("map %d: game time %.1f s, money %d, presents %d/%d, pile %d, escaped %d, wave %d/%zu, wall %.2f s\n",
                current_map, clock_diff(game_clock, match_start) / 1000.0, player_money, presents_collected,
                current_map < 5 ? map_presents[current_map] : 0, presents_left, monsters_escaped, wave_index,
                wave_list.size(), wall);
  }

  static bool page_seen(const char* file) {
    for (int32_t i = 0; i < help_file_count; ++i)
      if (std::string(help_files[i]) == file) return help_seen[i] != 0;
    return false;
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
  for (const char* page : {"data\\help\\1_intro.s", "data\\help\\2_tower.s", "data\\help\\3_settower_one.s",
                           "data\\help\\4_elf_complete.s", "data\\help\\5_monsters.s",
                           "data\\help\\12_firstmonster.s", "data\\help\\6_present.s",
                           "data\\help\\7_present_set.s"})
    EXPECT_TRUE(page_seen(page)) << page << ": the tutorial led the way";
}

}  // namespace

namespace {

TEST_F(ScriptedPlayer, WinsMap2) {
  start(2);
  scripted_player p(d, {6, {1}, 1});
  p.play(60 * 60 * 1000);
  EXPECT_TRUE(p.won());
  EXPECT_EQ(end_dialogs::losses, 0);
}

TEST_F(ScriptedPlayer, WinsTheLastMap) {
  start(4);
  scripted_player p(d, {6, {1, 1, 1}, 3});
  p.play(60 * 60 * 1000);
  EXPECT_TRUE(p.won());
  EXPECT_EQ(end_dialogs::losses, 0);
}

TEST_F(ScriptedPlayer, AnIdlePlayerLosesMap1) {
  start(1);
  scripted_player p(d, {});
  p.idle(60 * 60 * 1000);
  EXPECT_TRUE(p.lost());
  EXPECT_EQ(end_dialogs::wins, 0);
}

TEST_F(ScriptedPlayer, ASurviveMatchEndsAndKeepsItsTime) {
  reset_help_seen();
  start_survive_game();
  match_start = game_clock;
  scripted_player p(d, {4, {1}, 1});
  p.play(60 * 60 * 1000);
  ASSERT_EQ(end_dialogs::survive_ends, 1);
  EXPECT_GT(end_dialogs::survive_seconds, 0);
  EXPECT_EQ(end_dialogs::survive_seconds, clock_hours * 3600 + clock_minutes * 60 + clock_seconds);
  d.run_for(2000);
  EXPECT_EQ(end_dialogs::survive_ends, 1) << "the end and its time are taken once";
}

}  // namespace
