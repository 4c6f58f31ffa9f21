// Tutorial pages on the match screen: showing once, closing, the wave gate, the
// continue button's modes and the bobbing arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input.h"
#include "game/match/bonus_records.h"
#include "game/units/pickup.h"
#include "tutorial_fixture.h"

namespace {

using Tutorial = tutorial_test;

TEST_F(Tutorial, ShownPageFillsThePanelAndPausesTheClock) {
  show_help("data\\help\\1_intro.s");
  EXPECT_EQ(help_index, 0);
  EXPECT_EQ(help_on, 1);
  EXPECT_EQ(help_seen[0], 1);
  EXPECT_EQ(paused, 1);
  const element* panel[] = {find_image("help_bg"), find_label("help_text"), find_button("help_disable"),
                            find_button("help_continue"), find_image("arrow2")};
  for (const element* e : panel) EXPECT_TRUE(e->is_visible()) << e->name;
  label* text = find_label("help_text");
  EXPECT_EQ(text->text.rfind("Welcome to Frostmarrow!", 0), 0u);
  EXPECT_FLOAT_EQ(text->height, 0.034f);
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

namespace {

TEST_F(Tutorial, ContinueButtonFollowsTheMode) {
  struct {
    int mode;
    bool shown;
    element_callback action;
  } cases[] = {{0, false, nullptr}, {1, true, close_help}, {2, true, on_help_next},
               {3, true, disable_help}, {4, false, nullptr}, {-1, false, nullptr}};
  for (const auto& c : cases) {
    write_page("mode.s", std::to_string(c.mode) + " arrow1 0.04 <Mode page>");
    button* next = find_button("help_continue");
    next->on_click = nullptr;
    show_help("data\\help\\mode.s");
    EXPECT_TRUE(panel_visible()) << c.mode;
    EXPECT_TRUE(find_button("help_disable")->is_visible()) << c.mode;
    EXPECT_EQ(next->is_visible(), c.shown) << c.mode;
    EXPECT_EQ(next->on_click, c.action) << c.mode;
    close_help();
    hide_help_panel();
  }
}

TEST_F(Tutorial, ContinueFromAPageWithoutContinueHidesTheButton) {
  show_help("data\\help\\1_intro.s");  // mode 2
  ASSERT_TRUE(find_button("help_continue")->is_visible());
  show_help("data\\help\\2_tower.s");  // mode 0: the game closes it
  EXPECT_FALSE(find_button("help_continue")->is_visible());
  EXPECT_TRUE(panel_visible());
}

TEST_F(Tutorial, GoingOnFromIndexSixShowsIndexSeven) {
  show_help("data\\help\\7_present_set.s");
  ASSERT_EQ(help_index, 6);
  button* next = find_button("help_continue");
  ASSERT_EQ(next->on_click, on_help_next);
  next->on_click();
  EXPECT_EQ(help_index, 7);
  EXPECT_EQ(help_seen[7], 1);
  EXPECT_EQ(find_label("help_text")->text.rfind("Every raider you stop", 0), 0u);
  EXPECT_TRUE(find_image("arrow1")->is_visible());  // the money page points elsewhere
  EXPECT_EQ(next->on_click, close_help);
  EXPECT_TRUE(panel_visible());
  EXPECT_EQ(paused, 1);
}

TEST_F(Tutorial, GoingOnPastTheListClosesThePage) {
  write_page("extra.s", "2 arrow3 0.04 <Go on>");
  struct {
    const char* page;
    int32_t index;
  } cases[] = {{"data\\help\\14_snowman2.s", 13}, {"data\\help\\extra.s", help_file_count}};
  for (const auto& c : cases) {
    show_help(c.page);
    ASSERT_TRUE(panel_visible()) << c.page;
    on_help_next();
    EXPECT_FALSE(panel_visible()) << c.page;
    EXPECT_EQ(paused, 0) << c.page;
    EXPECT_EQ(help_index, c.index) << c.page;
    EXPECT_EQ(wave_gate.duration, 3000) << c.page;
    hide_help_panel();
  }
}

TEST_F(Tutorial, NothingHappensOnceTheTutorialIsOff) {
  show_help("data\\help\\1_intro.s");
  disable_help();
  ASSERT_EQ(help_on, 0);
  paused = 1;  // the in-game menu is open
  mark_gate();
  find_image("help_bg")->show_now();  // even with a panel up
  close_help();
  disable_help();
  EXPECT_TRUE(gate_untouched());
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(panel_visible());
}

// The elf's finished job on map 0 shows the already-seen elf page again: it
// only moves help_index back to 3. A later game action that closes "the" page
// must not hold the waves back for 700 s, nor touch the clock.
TEST_F(Tutorial, SeenPageDoesNotTurnTheNextCloseIntoALongGate) {
  show_help("data\\help\\4_elf_complete.s");
  close_help();
  show_help("data\\help\\5_monsters.s");
  pass_ms(100);
  close_help();
  ASSERT_EQ(wave_gate.duration, 3000);
  const timer armed = wave_gate;

  show_help("data\\help\\4_elf_complete.s");
  EXPECT_EQ(help_index, 3);
  EXPECT_FALSE(panel_visible());
  pass_ms(500);
  close_help();  // a map click in the tutorial
  EXPECT_EQ(wave_gate.duration, armed.duration);
  EXPECT_EQ(wave_gate.start, armed.start);
  EXPECT_EQ(paused, 0);
}

// With no page open, a close from a map click must leave a clock that the
// in-game menu or a dialog paused alone; switching the tutorial off then
// still switches it off, without closing anything.
TEST_F(Tutorial, CloseWithoutAnOpenPageLeavesAPausedMatchAlone) {
  show_help("data\\help\\6_present.s");
  close_help();
  paused = 1;  // the in-game menu
  mark_gate();
  int32_t offset = clock_offset;
  pass_ms(4000);
  close_help();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(clock_offset, offset);
  EXPECT_TRUE(gate_untouched());

  disable_help();
  EXPECT_EQ(help_on, 0);
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(gate_untouched());
}

TEST_F(Tutorial, UnreadablePageCountsAsSeenAndShowsNothing) {
  std::filesystem::remove(folder.path() / "data" / "help" / "9_bonus.s");
  mark_gate();
  show_help("data\\help\\9_bonus.s");
  EXPECT_EQ(help_on, 1);
  EXPECT_EQ(help_index, 8);
  EXPECT_EQ(help_seen[8], 1);
  EXPECT_FALSE(panel_visible());
  EXPECT_EQ(paused, 0);
  close_help();  // not open, so nothing to close
  EXPECT_TRUE(gate_untouched());
}

// A match set-up (a replay) hides the panel at once; a page that was up in the
// match before is not open in the new one.
TEST_F(Tutorial, PageHiddenByASetUpIsNoLongerOpen) {
  show_help("data\\help\\1_intro.s");
  hide_help_panel();
  resume_clock();
  paused = 1;
  mark_gate();
  close_help();
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(gate_untouched());
}

TEST_F(Tutorial, ArrowsFadeOutWithEveryNewPageAndOnClose) {
  image* arrow2 = find_image("arrow2");
  image* arrow5 = find_image("arrow5");
  arrow5->show_now();
  show_help("data\\help\\1_intro.s");  // points with arrow2
  EXPECT_FALSE(arrow5->is_visible());
  EXPECT_TRUE(arrow2->is_visible());

  // An already-seen page still takes shown arrows away, not ones still fading in.
  show_help("data\\help\\1_intro.s");
  EXPECT_TRUE(arrow2->is_visible());
  arrow2->show_now();
  show_help("data\\help\\1_intro.s");
  EXPECT_FALSE(arrow2->is_visible());

  arrow5->fade_in();  // not yet shown: closing still takes it
  close_help();
  EXPECT_FALSE(arrow5->is_visible());
}

TEST_F(Tutorial, PointedImageBobsAroundItsHeight) {
  show_help("data\\help\\1_intro.s");
  image* arrow = find_image("arrow2");
  const float base = arrow->y;
  ASSERT_EQ(help_pulse.target, "arrow2");
  const int32_t start = help_pulse.period.start;
  struct {
    int32_t at_ms;
    float offset;
  } steps[] = {{150, 0.03f}, {300, 0.0f}, {450, -0.03f}};
  for (const auto& s : steps) {
    game_clock = start + s.at_ms;
    update_help_pulse();
    EXPECT_NEAR(arrow->y, base + s.offset, 1e-5f) << s.at_ms;
  }
  game_clock = start + 600 + 150;  // the period restarts at its end
  update_help_pulse();
  game_clock += 150;
  update_help_pulse();
  EXPECT_NEAR(arrow->y, base + 0.03f, 1e-5f);

  game_clock = start + 2 * 600 + 450 + 150;
  update_help_pulse();
  const float left_at = arrow->y;
  close_help();
  EXPECT_EQ(help_pulse.target, "");
  game_clock += 150;
  update_help_pulse();
  EXPECT_EQ(arrow->y, left_at);  // it keeps the height it last had
}

// The in-game menu's "exita" builds the main menu while a page is up; the
// frame goes on bobbing there (the main menu has no "help_bg", and the stand-by
// image counts as shown), and must not write into the deleted arrow.
TEST_F(Tutorial, BobbingOverARebuiltScreenTouchesNoDeletedImage) {
  show_help("data\\help\\1_intro.s");
  delete_elements();
  game_clock += 150;
  EXPECT_TRUE(help_panel_shown());
  update_help_pulse();
  load_screen_layout("ingame");
  hide_help_panel();
  EXPECT_FALSE(help_panel_shown());
}

TEST_F(Tutorial, MissingElementsTakeTheWritesHarmlessly) {
  delete_elements();  // a screen without the panel
  show_help("data\\help\\1_intro.s");
  EXPECT_EQ(paused, 1);
  update_help_pulse();
  close_help();
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(wave_gate.duration, 700000);
}

// In the first map's tutorial, marking a pickup closes the page that is up, and
// a bonus handed in at home shows the bonus page; on another map neither.
TEST_F(Tutorial, OnMapZeroAPickupClosesThePageAndADeliveredBonusShowsItsOwn) {
  auto seen = [](const char* file) {
    for (int32_t i = 0; i < help_file_count; ++i)
      if (std::string(help_files[i]) == file) return help_seen[i] != 0;
    return false;
  };
  client_width = 2000;  // a logical unit is 1000 pixels
  client_height = 1500;
  for (int32_t map : {0, 1}) {
    SCOPED_TRACE(map);
    current_map = map;
    reset_help_seen();
    help_on = 1;
    picked_count = 0;
    for (int32_t& slot : picked_types) slot = -1;
    hide_help_panel();
    show_help("data\\help\\1_intro.s");
    ASSERT_TRUE(panel_visible());

    click gift({1.0f, 0.5f}, true);
    mouse_px = 1000.0f;
    mouse_py = 510.0f;
    left_button_prev = left_button = 2;  // held over it
    gift.pick_up();
    left_button_prev = left_button = 1;
    ASSERT_EQ(gift.picked, 1);
    EXPECT_EQ(panel_visible(), map != 0) << "the page closes only on map 0";

    hide_help_panel();
    click bonus_item({1.0f, 0.5f}, false);
    bonus_item.type = 0;
    collect_bonus(bonus_item);
    EXPECT_EQ(seen("data\\help\\13_bonus_set.s"), map == 0);
    EXPECT_EQ(panel_visible(), map == 0);
  }
  picked_count = 0;
  for (int32_t& slot : picked_types) slot = -1;
  for (bonus& b : bonuses) b.charges = 0;
}

}  // namespace
