// The in-game menu: it pauses the match and holds the display's buttons, opens
// anew on a second Esc, and "continue" lets the match go on only when nothing
// else holds it (a tutorial page, an end dialog).
#include <gtest/gtest.h>

#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "match_screen.h"
#include "game/match/match_setup.h"
#include "game/match/tutorial.h"
#include "screens/end_dialogs.h"
#include "screens/game_menu.h"

namespace {

const char* const display_buttons[] = {"tomenu", "twr1",   "twr2",   "twr3",  "tower",
                                       "bonus0", "bonus1", "bonus2", "bonus3"};
const char* const menu_parts[] = {"gamemenu0", "gamemenu_lightsA", "empty_bg"};
const char* const menu_buttons[] = {"continue", "replay", "settings", "exita"};

class GameMenu : public testing_support::match_screen_test {
 protected:
  static bool menu_visible() {
    for (const char* n : menu_parts)
      if (!find_image(n)->is_visible()) return false;
    for (const char* n : menu_buttons)
      if (!find_button(n)->is_visible()) return false;
    return true;
  }
  static int enabled_display_buttons() {
    int n = 0;
    for (const char* b : display_buttons) n += find_button(b)->is_enabled();
    return n;
  }
};

TEST_F(GameMenu, TomenuPausesTheMatchAndHoldsTheDisplay) {
  click_on("tomenu");
  EXPECT_TRUE(menu_visible());
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(enabled_display_buttons(), 0);
  const int32_t held = game_clock;
  d.run_for(2000);
  EXPECT_EQ(game_clock, held) << "the match stands still behind the menu";

  click_on("continue");
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(enabled_display_buttons(), 9);
  for (const char* n : menu_buttons) EXPECT_FALSE(find_button(n)->is_visible()) << n;
  for (const char* n : {"gamemenu0", "gamemenu_lightsA", "gamemenu_lightsB", "empty_bg"})
    EXPECT_FALSE(find_image(n)->is_visible()) << n;
  EXPECT_FLOAT_EQ(find_image("check")->time, 0.4f);
  // The resume from a button takes up real time: the time spent in the menu
  // passes for the match at once, then it runs on.
  d.frame();
  EXPECT_EQ(game_clock, real_time());
  const int32_t resumed = game_clock;
  d.run_for(1000);
  EXPECT_EQ(game_clock - resumed, 1000);
}

TEST_F(GameMenu, EscOpensItAndASecondEscKeepsItOpen) {
  d.key(27);
  EXPECT_TRUE(menu_visible());
  d.run_for(2000);
  d.key(27);
  d.run_for(2000);
  EXPECT_TRUE(menu_visible());
  EXPECT_EQ(paused, 1);
}

TEST_F(GameMenu, ContinueLeavesTheMatchPausedWhileAPageOrADialogIsUp) {
  struct row {
    const char* what;
    void (*start)();
    void (*hold)();
  } rows[] = {
      {"tutorial page", [] { start_map_game(1); }, [] { show_help("data\\help\\2_tower.s"); }},
      {"win dialog", [] { start_map_game(1); }, show_win_dialog},
      {"lose dialog", [] { start_map_game(1); }, show_lose_dialog},
      {"survive game over", start_survive_game, show_survive_game_over},
  };
  for (const row& r : rows) {
    reset_help_seen();
    r.start();
    d.run_for(100);
    r.hold();
    d.run_for(1000);
    ASSERT_EQ(paused, 1) << r.what;
    d.key(27);
    d.run_for(1000);
    click_on("continue");
    EXPECT_EQ(paused, 1) << r.what;
    EXPECT_FALSE(find_image("gamemenu0")->is_visible()) << r.what;
    EXPECT_EQ(enabled_display_buttons(), 9) << r.what;
    const int32_t held = game_clock;
    d.run_for(1000);
    EXPECT_EQ(game_clock, held) << r.what << ": the finished match does not run on";
  }
}

TEST_F(GameMenu, TheFrameOpensItOnALostDevice) {
  d.device().level = platform::coop_level::lost;
  d.frame();
  d.frame();
  EXPECT_TRUE(menu_visible());
  EXPECT_EQ(paused, 1);
}

TEST_F(GameMenu, EscOverTheSettingsPanelBringsTheButtonsBack) {
  d.key(27);
  d.run_for(1000);
  click_on("settings");
  d.run_for(1000);
  for (const char* n : menu_buttons) EXPECT_FALSE(find_button(n)->is_visible()) << n;
  d.key(27);
  d.run_for(1000);
  EXPECT_TRUE(menu_visible());
  EXPECT_TRUE(find_image("gamemenuset")->is_visible()) << "the panel stays";
}

}  // namespace
