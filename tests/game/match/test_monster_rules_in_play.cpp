// The monster rules in a real match on the headless driver: where monsters
// enter on a campaign map and on map 4, a thief's way from the pile to the exit,
// and the win keys held in the window.
#include "game/match/match_setup.h"
#include "game/match/scripted_player.h"
#include "game/match/tutorial.h"

namespace {

using testing_support::end_dialogs;
using testing_support::match_driver;

// The fixed seed makes each match repeat the same random draws, so the time limits below meet the
// same run every time.
struct MonsterRulesInPlay : ::testing::Test {
  match_driver d{match_driver::options{.seed = 7u}};
  void SetUp() override {
    d.register_match_scenes();
    end_dialogs::install();
    help_on = 0;
  }
  vec2 centre(cell_xy c) const { return grid->cell_centre(c.x, c.y); }
};

TEST_F(MonsterRulesInPlay, ThievesComeOutOfThePileAfterTheGateAndRunToTheExit) {
  start_map_game(1);
  // The start time is taken after the match is set up, so the difference measured below is time
  // within this match alone.
  const int32_t start = game_clock;
  ASSERT_TRUE(d.run_until([] { return monsters_created > 0; }, 20000));
  EXPECT_GE(clock_diff(game_clock, start), 7000) << "the gate holds the first wave";
  const enemy& first = *enemy_list[0];
  EXPECT_NEAR(first.x, centre(pile_cells[1]).x, 0.03f);
  EXPECT_NEAR(first.y, centre(pile_cells[1]).y, 0.03f);

  ASSERT_TRUE(d.run_until([] { return monsters_escaped > 0; }, 120000));
  EXPECT_LT(presents_left, 6000) << "somebody left with a present";
  EXPECT_FALSE(find_image("win_bg")->is_visible());
}

TEST_F(MonsterRulesInPlay, OnMap4MonstersEnterAtTheExitAndHeadForThePile) {
  start_map_game(4);
  disable_help();
  ASSERT_TRUE(d.run_until([] { return !enemy_list.empty(); }, 20000));
  const enemy& first = *enemy_list[0];
  EXPECT_NEAR(first.x, centre(exit_cells[4]).x, 0.03f);
  ASSERT_TRUE(d.run_until([] { return presents_left < 6; }, 120000)) << "a raider reached the pile";
  // Monsters on this map start on the exit cell itself, so a rule that counted an escape by
  // position alone would count them as they enter.
  EXPECT_EQ(monsters_escaped, 0) << "nobody leaves by the exit on the way in";
}

TEST_F(MonsterRulesInPlay, HoldingF1AndF12WinsACampaignMap) {
  start_map_game(3);
  d.run_for(1000);
  EXPECT_EQ(end_dialogs::wins, 0);
  // These are the Windows virtual key codes: 112 is F1 and 123 is F12. F1 is held alone first, so
  // a win from a single key would show.
  d.window.held_keys = {112};
  d.run_for(200);
  EXPECT_EQ(end_dialogs::wins, 0) << "one key alone does nothing";
  d.window.held_keys = {112, 123};
  // One frame with both keys down must be enough. The clock is then read at once, and 500 ms of
  // further frames must leave it unchanged.
  d.frame();
  EXPECT_GE(end_dialogs::wins, 1);
  EXPECT_TRUE(find_image("win_bg")->is_visible());
  const int32_t paused_at = game_clock;
  d.run_for(500);
  EXPECT_EQ(game_clock, paused_at) << "the dialog holds the game";
}

}  // namespace
