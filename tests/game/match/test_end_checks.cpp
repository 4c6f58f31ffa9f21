// The win and loss checks per mode and map, with the screens' dialogs replaced
// by counters, the keys held in a scripted window and "lose_bg" as an element.
#include <gtest/gtest.h>

#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/match/end_checks.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "platform/scripted_window.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

// The hooks in SetUp are lambdas without captures, so the counters they raise live at namespace
// scope. The fixture does not reset them; a test zeroes those it checks.
int wins = 0, losses = 0, survive_ends = 0;

struct EndChecks : ::testing::Test {
  platform::scripted_window window;

  void SetUp() override {
    // The window system is handed the address of a fixture member, so TearDown must take it back
    // before the fixture is destroyed.
    platform::set_window_system(&window);
    game_clock = 100000;
    screens = {};
    screens.show_win_dialog = [] { ++wins; };
    screens.show_lose_dialog = [] { ++losses; };
    screens.show_survive_game_over = [] { ++survive_ends; };
    init_gui_lists();
    // Starts hidden because a visible "lose_bg" means the end has already been shown, and then no
    // dialog is expected.
    add_image("lose_bg", 0, 0, 1, 1)->hide_now();
    // Sets the goal the table relies on: 10 collected wins on map 0, 9 on map 2 does not.
    for (int32_t m = 0; m < campaign_map_count; ++m) map_presents[m] = 10;
  }
  void TearDown() override {
    // The list holds raw pointers, so the click left by the last table row is freed here.
    for (click* c : click_list) delete c;
    click_list.clear();
    delete_elements();
    screens = {};
    platform::set_window_system(nullptr);
  }
};

TEST_F(EndChecks, WinAndLossPerModeAndMap) {
  // Bit flags, so a row can combine them: keys | lying is 8 + 2 = 10.
  enum state : int { none = 0, lying = 1, picked = 2, carried = 4, keys = 8, lose_up = 16 };
  // The last three fields are numbers of calls, not yes or no: one row expects the loss hook to
  // run twice in a single check.
  struct end_case {
    const char* name;
    bool waves;
    int32_t map, waves_left, collected, pile, escaped;
    int state;
    int wins, losses, survive_ends;
  };
  // On maps 0 to 2 the pile stays at 6000 and the outcome turns on presents collected, waves and
  // what can still be brought home. The map 4 rows vary the pile instead, and only the survive
  // rows set escapes.
  const end_case cases[] = {
      {"the tenth present wins with waves to come", true, 0, 3, 10, 6000, 0, none, 1, 0, 0},
      {"short of presents, waves to come", true, 2, 1, 9, 6000, 0, none, 0, 0, 0},
      {"waves over, a present still lies on the map", true, 2, 0, 9, 6000, 0, lying, 0, 0, 0},
      {"waves over, one picked for the elf", true, 2, 0, 9, 6000, 0, picked, 0, 0, 0},
      {"waves over, nothing left to bring home", true, 2, 0, 9, 6000, 0, none, 0, 1, 0},
      {"the loss already shown", true, 2, 0, 9, 6000, 0, lose_up, 0, 0, 0},
      {"F1 and F12 win at once", true, 1, 4, 0, 6000, 0, keys, 1, 0, 0},
      {"map 4: waves over, two in the pile", true, 4, 0, 0, 2, 0, none, 1, 0, 0},
      {"map 4: the pile empty, a present carried off", true, 4, 2, 0, 0, 0, carried, 0, 0, 0},
      {"map 4: the pile empty, one lying", true, 4, 2, 0, 0, 0, lying, 0, 0, 0},
      {"map 4: every present gone for good", true, 4, 2, 0, 0, 0, none, 0, 1, 0},
      {"map 4: gone for good at the end: asked twice", true, 4, 0, 0, 0, 0, none, 0, 2, 0},
      {"map 4: waves over, last one picked", true, 4, 0, 0, 0, 0, picked, 0, 1, 0},
      {"map 4: keys with presents in the pile", true, 4, 3, 0, 1, 0, keys, 1, 0, 0},
      {"map 4: keys with the pile empty", true, 4, 3, 0, 0, 0, keys | lying, 0, 1, 0},
      {"survive: five escapes", false, 4, 0, 0, 0, 5, none, 0, 0, 0},
      {"survive: the sixth escape ends it", false, 4, 0, 0, 0, 6, none, 0, 0, 1},
      {"survive: presents still in the pile", false, 4, 0, 0, 1, 9, none, 0, 0, 0},
      {"survive: the end already shown", false, 4, 0, 0, 0, 9, lose_up, 0, 0, 0},
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.name);
    wins = losses = survive_ends = 0;
    wave_mode = c.waves ? 1 : 0;
    current_map = c.map;
    wave_list.assign(4, wave{3, 0});
    // Turns waves left into an index into the four waves: 3 left gives 1, and 0 left gives 4, one
    // past the last wave.
    wave_index = 4 - c.waves_left;
    presents_collected = c.collected;
    presents_left = c.pile;
    monsters_escaped = c.escaped;
    for (click* p : click_list) delete p;
    click_list.clear();
    if (c.state & lying) click_list.push_back(new click({0.5f, 0.5f}, true));
    // A picked present is represented only by its type in the first slot; -1 marks the slot empty.
    picked_types[0] = (c.state & picked) ? present_type : -1;
    enemy carrier({0.5f, 0.5f}, false);
    carrier.carrying = (c.state & carried) ? 1 : 0;
    // The list points at a local of this loop pass, so it has to be emptied before the pass ends.
    enemy_list.assign(1, &carrier);
    window.held_keys.clear();
    // The key codes of F1 and F12, held together.
    if (c.state & keys) window.held_keys = {112, 123};
    image* lose = find_image("lose_bg");
    if (c.state & lose_up) lose->show_now();
    else lose->hide_now();

    run_end_checks();
    EXPECT_EQ(wins, c.wins);
    EXPECT_EQ(losses, c.losses);
    EXPECT_EQ(survive_ends, c.survive_ends);
    enemy_list.clear();
  }
}

TEST_F(EndChecks, OneWinKeyAloneDoesNothing) {
  wave_mode = 1;
  current_map = 1;
  wave_list.assign(2, wave{3, 0});
  wave_index = 0;
  wins = 0;
  for (uint32_t key : {112u, 123u}) {
    // Assignment replaces the whole set, so F1 is no longer held when F12 is tried.
    window.held_keys = {key};
    run_end_checks();
  }
  EXPECT_EQ(wins, 0);
}

TEST_F(EndChecks, AnEmptyWaveListIsOverAtOnce) {
  wave_mode = 1;
  current_map = 3;
  wave_list.clear();
  // Index 0 equals the size of the empty list, the same state as index 4 of 4 in the table.
  wave_index = 0;
  presents_collected = 0;
  losses = 0;
  run_end_checks();
  EXPECT_EQ(losses, 1);
}

}  // namespace
