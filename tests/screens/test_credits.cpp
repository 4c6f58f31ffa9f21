// The credits: the scene "title" alone with no element, the logo and the text
// scrolling up over 50 seconds, then the main menu; Esc ends them at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/match_driver.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/match/screen_calls.h"
#include "screens/credits.h"
#include "ui/widgets.h"

namespace {

int menus_opened = 0;

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    menus_opened = 0;
    screens.open_main_menu = [] { ++menus_opened; };
    register_scene("menu", nullptr, nullptr);
    register_scene("game", nullptr, nullptr);
    register_scene("title", title_scene_update, nullptr);
    find_scene("title")->active = 0;
    load_textures("zeblogo", "tex\\");
    add_button("left_over", 0, 0, 1, 1);
    paused = 1;  // as the final page leaves it after a won match
  }
  void TearDown() override { screens = screen_calls{}; }

  static bool active(const char* name) { return find_scene(name)->active == 1; }
  // The top of the logo as the last frame drew it.
  float logo_top() {
    platform::texture_id logo = find_texture("zeblogo")->handle;
    for (const auto& c : d.device().draws())
      if (c.texture == logo)
        return std::min({c.v[0].y, c.v[1].y, c.v[2].y, c.v[3].y});
    return -100;
  }

  testing_support::match_driver d;
};

TEST_F(Credits, ScrollForFiftySecondsThenOpenTheMainMenu) {
  go_to_title();
  EXPECT_TRUE(element_list.empty());
  EXPECT_TRUE(active("title"));
  EXPECT_FALSE(active("menu"));
  EXPECT_FALSE(active("game"));
  EXPECT_EQ(paused, 0);

  d.frame();
  EXPECT_NEAR(logo_top(), 1.5f, 0.01f) << "starts below the screen";
  d.run_for(25000);
  EXPECT_NEAR(logo_top(), 1.5f - 2.7f * 0.5f, 0.01f);
  d.run_for(24900);
  EXPECT_EQ(menus_opened, 0);
  EXPECT_TRUE(active("title"));
  d.run_for(200);
  EXPECT_EQ(menus_opened, 1);
  EXPECT_FALSE(active("title"));
  d.run_for(1000);
  EXPECT_EQ(menus_opened, 1);
}

TEST_F(Credits, EscEndsThemAtAnyMoment) {
  go_to_title();
  d.run_for(3000);
  d.key(27);
  EXPECT_EQ(menus_opened, 1);
  EXPECT_FALSE(active("title"));
  EXPECT_EQ(last_key_up, 0) << "the key does not reach the main menu";
}

}  // namespace
