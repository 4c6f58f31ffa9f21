// The whole campaign as a new player plays it, headless on our real content
// with a fixed seed: the main menu's "newgame", the intro, the five maps won by
// the scripted player with the story page after each, the final page, the
// credits and the main menu again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "common/match_driver.h"
#include "engine/scenes.h"
#include "game/match/match_state.h"
#include "game/match/scripted_player.h"
#include "screens/credits.h"
#include "screens/main_menu.h"
#include "screens/profile_files.h"
#include "screens/screens_hooks.h"
#include "ui/widgets.h"

namespace {

using testing_support::match_driver;
using testing_support::scripted_player;

// The test is driven through one match_driver, which runs the screens and clicks by button name,
// while a scripted_player takes over for each match. Control passes between them through shared
// globals such as game_clock, current_map and wave_index, so the steps must run in campaign order.
// The fixed seed keeps figures such as the escaped monsters comparable from run to run.
match_driver::options seeded() {
  match_driver::options o;
  o.seed = 20261219u;
  return o;
}

class WholeCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title scene starts inactive, so finding it active later shows that the campaign itself
    // started the credits.
    install_screens_hooks();
    d.register_match_scenes();
    register_scene("title", title_scene_update, nullptr);
    find_scene("title")->active = 0;
    init_profiles_folder();
    add_profile("runner");
  }
  // The hooks are global and would otherwise outlive this fixture into the next test.
  void TearDown() override { screens = screen_calls{}; }

  // A click on a button once it has come up, as a player waits for it.
  void press(const char* name) {
    // A failed ASSERT here leaves press, not the test, so the test body checks the resulting
    // screen itself.
    ASSERT_TRUE(d.run_until([name] { return find_button(name)->is_visible(); }, 5000)) << name;
    d.run_for(2500);
    button* b = find_button(name);
    d.click(b->x + b->width / 2, b->y + b->height / 2);
  }
  static bool active(const char* scene_name) { return find_scene(scene_name)->active == 1; }

  match_driver d{seeded()};
};

TEST_F(WholeCampaign, FromTheIntroToTheCredits) {
  // Indexed by map number, so it needs one entry for each pass of the loop over maps 0 to 4.
  const scripted_player::plan plans[] = {
      {3, {}, 0}, {6, {1}, 1}, {6, {1}, 1}, {6, {1, 1}, 2}, {6, {1, 1, 1}, 3}};
  const auto began = std::chrono::steady_clock::now();
  auto wall = [&began] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };

  open_main_menu();
  press("game");
  press("newgame");
  ASSERT_EQ(find_image("picture")->texture1, "intro_pic") << "the intro page";
  press("continue");
  for (int32_t map = 0; map <= 4; ++map) {
    ASSERT_TRUE(active("game"));
    ASSERT_EQ(current_map, map);
    const int32_t match_start = game_clock;
    scripted_player player(d, plans[map]);
    // The limit is one hour in milliseconds; a player still undecided then fails the check below.
    player.play(60 * 60 * 1000);
    ASSERT_TRUE(player.won()) << "map " << map << ": presents " << presents_collected << "/" << map_presents[map]
                              << ", wave " << wave_index + 1 << " of " << wave_list.size() << ", escaped " << monsters_escaped;
    std::printf("map %d won: game time %.1f s, money %d, presents %d/%d, escaped %d, wave %d/%zu, "
                "bonuses collected %d used %d, wall %.1f s so far\n",
                map, clock_diff(game_clock, match_start) / 1000.0, player_money, presents_collected,
                map_presents[map], monsters_escaped, wave_index, wave_list.size(),
                scripted_player::bonuses_collected(), scripted_player::bonuses_used, wall());
    // wave_index counts from 0, so with 10 waves it must have reached 8, the last wave but one.
    // Map 4 is exempt.
    if (map < 4)
      EXPECT_GE(wave_index + 2, static_cast<int32_t>(wave_list.size())) << "map " << map << " plays out";
    press("win_continue");
    ASSERT_FALSE(active("game")) << "a story page after map " << map;
    ASSERT_NE(find_button("continue"), &null_button());
    press("continue");
  }
  EXPECT_TRUE(active("title")) << "the credits";
  EXPECT_TRUE(element_list.empty());
  d.run_for(50500);
  EXPECT_FALSE(active("title"));
  EXPECT_NE(find_button("game"), &null_button()) << "the main menu again";
  // Overwritten first, so that the 4 below can come from load_current_map and not from the match
  // just played.
  current_map = -1;
  EXPECT_TRUE(load_current_map());
  EXPECT_EQ(current_map, 4) << "the progress stays at the last map begun";
  std::printf("whole campaign: wall %.1f s\n", wall());
}

}  // namespace
