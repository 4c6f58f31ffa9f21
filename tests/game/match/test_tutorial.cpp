// Tutorial pages on the match screen: showing once, closing, the wave gate, the
// continue button's modes and the bobbing arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tutorial_fixture.h"

namespace {

using Tutorial = tutorial_test;

TEST_F(Tutorial, ShownPageFillsThePanelAndPausesTheClock) {
  show_help("data\\help\\1_intro.s");
  EXPECT_EQ(help_index, 0);
  EXPECT_EQ(help_on, 1);
  EXPECT_EQ(help_seen[0], 1);
  EXPECT_EQ(paused, 1);
  for (element* e : {static_cast<element*>(find_image("help_bg")), static_cast<element*>(find_label("help_text")),
                     static_cast<element*>(find_button("help_disable")),
                     static_cast<element*>(find_button("help_continue")),
                     static_cast<element*>(find_image("arrow2"))})
    EXPECT_TRUE(e->is_visible()) << e->name;
  label* text = find_label("help_text");
  EXPECT_EQ(text->text.rfind("Welcome to Frostmarrow!", 0), 0u);
  EXPECT_FLOAT_EQ(text->height, 0.036f);
  EXPECT_EQ(find_button("help_continue")->on_click, on_help_next);
  EXPECT_EQ(find_button("help_disable")->on_click, disable_help);
}

TEST_F(Tutorial, ListedPageShowsOnceUntilTheFlagsAreCleared) {
  const char* page = "data\\help\\3_settower_one.s";
  show_help(page);
  ASSERT_TRUE(panel_visible());
  close_help();
  ASSERT_FALSE(panel_visible());

  show_help(page);
  EXPECT_FALSE(panel_visible());
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(help_index, 2);

  reset_help_seen();  // the main menu opened
  show_help(page);
  EXPECT_TRUE(panel_visible());
  EXPECT_EQ(paused, 1);
}

TEST_F(Tutorial, PathIsMatchedIgnoringCase) {
  show_help("DATA\\HELP\\1_INTRO.S");
  EXPECT_EQ(help_index, 0);
  EXPECT_EQ(help_seen[0], 1);
  EXPECT_TRUE(panel_visible());
  show_help("data\\help\\1_intro.s");  // the same page: already seen
  EXPECT_EQ(help_seen[0], 1);
}

TEST_F(Tutorial, PageOutsideTheListShowsEveryTime) {
  write_page("extra.s", "1 arrow3 0.04 <Extra>");
  for (int round = 0; round < 2; ++round) {
    show_help("data\\help\\extra.s");
    EXPECT_EQ(help_index, help_file_count);
    EXPECT_TRUE(panel_visible()) << round;
    EXPECT_EQ(find_label("help_text")->text, "Extra");
    close_help();
  }
}

TEST_F(Tutorial, ClosingArmsTheWaveGateAndResumesTheClock) {
  struct {
    const char* page;
    bool switch_off;
    int32_t gate_ms;
  } cases[] = {
      {"data\\help\\2_tower.s", false, 700000},     // index 1
      {"data\\help\\4_elf_complete.s", false, 700000},  // index 3, the last of the first four
      {"data\\help\\5_monsters.s", false, 3000},    // index 4
      {"data\\help\\14_snowman2.s", false, 3000},   // index 13
      {"data\\help\\2_tower.s", true, 7000},
      {"data\\help\\5_monsters.s", true, 7000},
  };
  for (const auto& c : cases) {
    reset_help_seen();
    help_on = 1;
    show_help(c.page);
    ASSERT_TRUE(panel_visible()) << c.page;
    pass_ms(2500);  // real time runs on under the paused match
    int32_t paused_at = game_clock;
    if (c.switch_off) disable_help();
    else close_help();
    EXPECT_EQ(paused, 0) << c.page;
    EXPECT_EQ(game_clock, paused_at) << c.page;
    EXPECT_EQ(clock_offset, real_time() - game_clock) << c.page;  // the pause was no game time
    EXPECT_EQ(wave_gate.duration, c.gate_ms) << c.page;
    EXPECT_EQ(wave_gate.start, game_clock) << c.page;
    EXPECT_EQ(wave_gate.loop, 0) << c.page;
    EXPECT_EQ(help_on, c.switch_off ? 0 : 1) << c.page;
    EXPECT_FALSE(panel_visible()) << c.page;
    EXPECT_FALSE(find_label("help_text")->is_visible()) << c.page;
    EXPECT_FALSE(find_button("help_disable")->is_visible()) << c.page;
    EXPECT_FALSE(find_button("help_continue")->is_visible()) << c.page;
    hide_help_panel();
  }
}

}  // namespace
