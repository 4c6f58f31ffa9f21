// The headless driver itself: frames reach the scenes on a stepped clock, a
// scripted click reaches a button of the real "ingame" layout, and each frame's
// draws are kept until the next frame begins.
#include <gtest/gtest.h>

#include "common/match_driver.h"
#include "engine/draw.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

int updates = 0;
int clicks = 0;

TEST(MatchDriver, FramesRunTheScenesOnTheSteppedClock) {
  testing_support::match_driver d;
  updates = 0;
  register_scene("probe", [] { ++updates; }, [] { draw_texture("nothing", rgba{255, 255, 255, 255}, 0, 0, 1, 1); });
  const int32_t before = game_clock;
  d.run_for(1000);
  EXPECT_EQ(updates, 50) << "20 ms frames";
  EXPECT_EQ(game_clock - before, 1000);
  EXPECT_EQ(d.device().count(platform::recorded_call::begin), 1) << "only the last frame is kept";
  EXPECT_EQ(d.device().count(platform::recorded_call::present), 1);
}

TEST(MatchDriver, AClickReachesAButtonOfTheIngameLayout) {
  testing_support::match_driver d;
  load_screen_layout("ingame");
  button* tower = find_button("tower");
  ASSERT_NE(tower, &null_button()) << "the layout has the tower button";
  clicks = 0;
  tower->on_click = [] { ++clicks; };
  d.run_for(2000);  // let the layout's fades finish
  d.click(tower->x + tower->width / 2, tower->y + tower->height / 2);
  EXPECT_EQ(clicks, 1);
}

TEST(MatchDriver, KeepsThePlayersFilesInItsOwnFolder) {
  std::string home;
  {
    testing_support::match_driver d;
    home = d.home();
    EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")), home + "/data");
    EXPECT_TRUE(std::filesystem::exists("data/gameset.s")) << "runs in assets/";
  }
  EXPECT_FALSE(std::filesystem::exists(home));
}

}  // namespace
