// The in-game menu: it pauses the match and holds the display's buttons, opens
// anew on a second Esc and over an end dialog, and "continue" lets the match go
// on only when nothing else holds it (a tutorial page, an end dialog). Under an
// end dialog nothing of the finished match runs and nothing can be bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/vec2.h"
#include "match_screen.h"
#include "game/match/bonus_records.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "screens/end_dialogs.h"
#include "screens/game_menu.h"
#include "game/units/monster.h"
#include "game/units/tower.h"

namespace {

const char* const display_buttons[] = {"tomenu", "twr1",   "twr2",   "twr3",  "tower",
                                       "bonus0", "bonus1", "bonus2", "bonus3"};
const char* const menu_parts[] = {"gamemenu0", "gamemenu_lightsA", "empty_bg"};
const char* const menu_buttons[] = {"continue", "replay", "settings", "exita"};

// The three dialogs that end a match, each after a few seconds of its match.
struct end_dialog {
  const char* what;
  void (*start)();
  void (*hold)();
};
const end_dialog end_dialogs[] = {
    {"win dialog", [] { start_map_game(1); }, show_win_dialog},
    {"lose dialog", [] { start_map_game(1); }, show_lose_dialog},
    {"survive game over", start_survive_game, show_survive_game_over},
};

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
  // A fresh match, started as a replay starts it.
  static void start_afresh(const end_dialog& r) {
    resume_clock();
    end_match();
    r.start();
  }
  // A fresh match run for a while, then ended by the dialog.
  void finish_with(const end_dialog& r) {
    start_afresh(r);
    d.run_for(3000);
    r.hold();
    d.run_for(1000);
    ASSERT_EQ(paused, 1);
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

TEST_F(GameMenu, ContinueLeavesTheMatchPausedWhileATutorialPageIsUp) {
  reset_help_seen();
  d.run_for(100);
  show_help("data\\help\\2_tower.s");
  d.run_for(1000);
  ASSERT_EQ(paused, 1);
  d.key(27);
  d.run_for(1000);
  ASSERT_TRUE(menu_visible());
  click_on("continue");
  EXPECT_EQ(paused, 1);
  EXPECT_FALSE(find_image("gamemenu0")->is_visible());
  EXPECT_EQ(enabled_display_buttons(), 9);
  const int32_t held = game_clock;
  d.run_for(1000);
  EXPECT_EQ(game_clock, held) << "the page still holds the match";
}

// "replay" from the menu over a tutorial page that held the match a long
// while: the tutorial goes off, and the new match runs on real time from its
// set-up, its timers with it, not a page's time behind them.
TEST_F(GameMenu, ReplayOverALongPageStartsTheNewMatchOnTime) {
  reset_help_seen();
  show_help("data\\help\\2_tower.s");
  d.run_for(20000);
  ASSERT_EQ(paused, 1);
  d.key(27);
  d.run_for(1000);
  click_on("replay");
  EXPECT_EQ(help_on, 0);
  EXPECT_EQ(paused, 0);
  d.frame();
  EXPECT_EQ(game_clock, real_time()) << "the new match runs behind its own set-up";
  EXPECT_LE(clock_diff(wave_gate.start, game_clock), 7000) << "the first wave waits longer than its gate";
}

// The dialog's own picture and button of each end dialog.
const char* dialog_image(const end_dialog& r) { return r.hold == show_win_dialog ? "win_bg" : "lose_bg"; }
const char* dialog_button(const end_dialog& r) { return r.hold == show_win_dialog ? "win_continue" : "lose_replay"; }

size_t list_index(const element* e) {
  return static_cast<size_t>(std::find(element_list.begin(), element_list.end(), e) - element_list.begin());
}

// A shown button other than `b` lies over the point: a click there reaches it.
bool another_button_over(const button& b, float px, float py) {
  for (element* e : element_list)
    if (e != &b && e->kind == kind_button && e->active && e->is_visible() && e->rest_box_contains(px, py))
      return true;
  return false;
}

// The points of a button's rest box, on a grid, that no other shown button
// covers: there the menu's picture lies over it and no button of the menu.
std::vector<vec2> points_under_the_menu_picture(const button& b) {
  std::vector<vec2> out;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 5; ++j) {
      const float px = b.x + b.animposx + b.width * (0.02f + 0.96f * i / 11);
      const float py = b.y + b.animposy + b.height * (0.05f + 0.9f * j / 4);
      if (!another_button_over(b, px, py)) out.push_back({px, py});
    }
  return out;
}

// A player who lost (or won) can reach the menu: Esc and "tomenu" open it over
// the dialog, drawn above it. While it is up the dialog's button takes no
// click; "continue" closes it and leaves the dialog up with the match held.
TEST_F(GameMenu, EscAndTomenuOpenItOverAnEndDialog) {
  for (const end_dialog& r : end_dialogs) {
    for (bool by_key : {true, false}) {
      SCOPED_TRACE(testing::Message() << r.what << (by_key ? ", Esc" : ", tomenu"));
      finish_with(r);
      if (HasFatalFailure()) return;
      image* dialog = find_image(dialog_image(r));
      button* way_on = find_button(dialog_button(r));
      const int32_t held = game_clock;
      const int32_t map = current_map;
      const int32_t mode = wave_mode;
      player_money = 4321;  // a new match would set its own

      if (by_key) d.key(27);
      else click_on("tomenu");
      d.run_for(1000);
      ASSERT_TRUE(menu_visible());
      for (const element* over : {static_cast<element*>(find_image("empty_bg")), static_cast<element*>(find_image("gamemenu0")),
                                  static_cast<element*>(find_button("continue")), static_cast<element*>(find_button("exita"))}) {
        EXPECT_GT(list_index(over), list_index(dialog)) << over->name << " is drawn under the dialog";
        EXPECT_GT(list_index(over), list_index(way_on)) << over->name << " is drawn under the dialog's button";
      }

      const std::vector<vec2> points = points_under_the_menu_picture(*way_on);
      ASSERT_FALSE(points.empty());
      for (vec2 p : points) d.click(p.x, p.y);
      d.run_for(1000);
      EXPECT_TRUE(menu_visible()) << "the menu went";
      EXPECT_TRUE(dialog->is_visible()) << "the dialog went";
      EXPECT_EQ(in_game, 1);
      EXPECT_EQ(player_money, 4321) << "the match was set up anew";
      EXPECT_EQ(current_map, map);
      EXPECT_EQ(wave_mode, mode);
      EXPECT_EQ(paused, 1);
      EXPECT_EQ(game_clock, held) << "the finished match ran on";

      click_on("continue");
      d.run_for(1000);
      EXPECT_FALSE(find_image("gamemenu0")->is_visible());
      EXPECT_TRUE(dialog->is_visible());
      EXPECT_EQ(paused, 1);
      EXPECT_EQ(game_clock, held) << "the finished match ran on after continue";
      EXPECT_TRUE(way_on->is_enabled()) << "the dialog's button came back";
      EXPECT_TRUE(find_button("tomenu")->is_enabled());
    }
  }
}

// The menu's buttons act over an end dialog as in a running match: its way to
// the main menu, its settings and its replay.
TEST_F(GameMenu, OverAnEndDialogItsButtonsLeadToTheMainMenuOrAReplay) {
  for (const end_dialog& r : end_dialogs) {
    SCOPED_TRACE(r.what);
    finish_with(r);
    if (HasFatalFailure()) return;
    d.key(27);
    d.run_for(1000);
    click_on("exita");
    d.run_for(1000);
    EXPECT_EQ(in_game, 0) << "the match did not end";
    EXPECT_TRUE(find_button("exit")->is_visible()) << "no main menu";

    finish_with(r);
    if (HasFatalFailure()) return;
    const int32_t mode = wave_mode;
    click_on("tomenu");
    d.run_for(1000);
    click_on("settings");
    d.run_for(1000);
    EXPECT_TRUE(find_image("gamemenuset")->is_visible()) << "no settings panel";
    EXPECT_FALSE(find_button(dialog_button(r))->is_enabled()) << "the dialog's button is live under the panel";
    click_on("back_set");
    d.run_for(1000);
    EXPECT_TRUE(menu_visible()) << "back_set did not bring the menu back";
    click_on("replay");
    d.run_for(1000);
    EXPECT_EQ(in_game, 1);
    EXPECT_EQ(wave_mode, mode);
    EXPECT_FALSE(find_image(dialog_image(r))->is_visible()) << "no new match";
    EXPECT_EQ(paused, 0);
  }
}

// Nothing of a finished match runs while its dialog is up, whatever brings the
// clock back: the device lost and reset after a long time away (the frame
// opens the menu over the dialog on the first lost frame), or a resume from
// anywhere (the focus came back). No monster moves or comes, the survive time
// stands, no second dialog comes up over the first; after the device the clock
// stands where the dialog stopped it.
TEST_F(GameMenu, NothingOfAFinishedMatchRunsWhenTheClockComesBack) {
  for (const end_dialog& r : end_dialogs) {
    for (bool device : {true, false}) {
      SCOPED_TRACE(testing::Message() << r.what << (device ? ", the device" : ", a resume"));
      start_afresh(r);
      ASSERT_TRUE(d.run_until([] { return !enemy_list.empty(); }, 120000)) << "no monster came";
      d.run_for(500);
      r.hold();
      d.run_for(1000);
      ASSERT_EQ(paused, 1);
      const int32_t held = game_clock;
      const int32_t survive_time = clock_hours * 3600 + clock_minutes * 60 + clock_seconds;
      std::vector<vec2> monsters;
      for (const enemy* e : enemy_list) monsters.push_back(e->position());
      const char* other = r.hold == show_win_dialog ? "lose_bg" : "win_bg";

      if (device) {
        d.device().level = platform::coop_level::lost;
        d.frame();
        EXPECT_TRUE(menu_visible()) << "the lost device did not open the menu";
        d.frame(36000);
        d.device().level = platform::coop_level::not_reset;
        d.frame();
        d.device().level = platform::coop_level::ok;
      } else {
        d.frame(36000);
        resume_clock();
      }
      d.frame();
      if (device) {
        EXPECT_EQ(game_clock, held) << "the clock moved";
      }
      EXPECT_EQ(paused, 1);
      std::vector<vec2> now;
      for (const enemy* e : enemy_list) now.push_back(e->position());
      ASSERT_EQ(now.size(), monsters.size()) << "a monster came or went";
      for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].x, monsters[i].x) << "a monster moved";
        EXPECT_EQ(now[i].y, monsters[i].y) << "a monster moved";
      }
      EXPECT_EQ(clock_hours * 3600 + clock_minutes * 60 + clock_seconds, survive_time);
      EXPECT_FALSE(find_image(other)->is_visible()) << "a second dialog came up";
      const int32_t after = game_clock;
      d.run_for(1000);
      EXPECT_EQ(game_clock, after) << "the clock runs on behind the dialog";
    }
  }
}

// Under an end dialog the display's buttons that spend take no click: no tower
// taken in hand, no upgrade paid and never built, no bonus charge spent.
// "tomenu" stays live for the menu over the dialog.
TEST_F(GameMenu, UnderAnEndDialogTheDisplaySpendsNothing) {
  const char* const spending[] = {"tower", "twr1", "twr2", "twr3", "bonus0", "bonus1", "bonus2", "bonus3"};
  for (const end_dialog& r : end_dialogs) {
    SCOPED_TRACE(r.what);
    start_afresh(r);
    d.run_for(3000);
    tower* t = new tower({1.0f, 0.7f});
    t->type = t->next_type = 1;  // finished, with three upgrades on offer
    tower_list.push_back(t);
    selected_tower = t;
    player_money = 100000;
    for (int k = 0; k < 4; ++k) bonuses[k].charges = 1;
    d.run_for(1000);
    for (const char* n : spending) {
      button* b = find_button(n);
      ASSERT_TRUE(b->is_shown() && b->is_enabled()) << n << " cannot be clicked even before the dialog";
    }
    r.hold();
    d.run_for(1000);

    for (const char* n : spending) {
      SCOPED_TRACE(n);
      click_on(n);
      d.run_for(200);
      EXPECT_EQ(player_money, 100000);
      EXPECT_EQ(placing_tower, 0) << "a tower was taken in hand";
      EXPECT_EQ(t->next_type, 1) << "an upgrade was bought";
      EXPECT_EQ(tower_list.size(), 1u);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(bonuses[k].charges, 1) << "bonus " << k;
        EXPECT_FALSE(bonuses[k].active) << "bonus " << k;
      }
    }
    EXPECT_TRUE(find_button("tomenu")->is_enabled());
    click_on("tomenu");
    d.run_for(500);
    EXPECT_TRUE(menu_visible());
    click_on("continue");
    d.run_for(500);
    for (const char* n : spending) EXPECT_FALSE(find_button(n)->is_enabled()) << n << " came back with continue";

    // The next set-up gives them back.
    start_afresh(r);
    d.run_for(100);
    for (const char* n : spending) EXPECT_TRUE(find_button(n)->is_enabled()) << n;
  }
}

// The points along a button's middle that no other shown button covers: where
// a click can reach only this one.
std::vector<vec2> bare_points(const button& b) {
  std::vector<vec2> out;
  for (int i = 0; i < 9; ++i) {
    const float px = b.x + b.animposx + b.width * (0.05f + 0.1125f * i);
    const float py = b.y + b.animposy + b.height / 2;
    if (!another_button_over(b, px, py)) out.push_back({px, py});
  }
  return out;
}

// The page's buttons moved over the top of the menu's panel, below none of the
// menu's buttons, and last in the list, so drawn above all and updated last.
void page_buttons_over_the_menu() {
  const image* panel = find_image("gamemenu0");
  float x = panel->x + 0.02f;
  for (const char* n : {"help_disable", "help_continue"}) {
    button* b = find_button(n);
    b->x = x - b->animposx;
    b->y = panel->y + 0.01f - b->animposy;
    b->width = 0.26f;
    b->height = 0.08f;
    x += 0.28f;
    element_list.erase(std::find(element_list.begin(), element_list.end(), b));
    element_list.push_back(b);
  }
}

// A page's buttons stick out of the menu's panel and lie under the end
// dialogs; clicked there they would close the page and let the match run on
// behind. They take no click until the menu's "continue" has gone.
TEST_F(GameMenu, APageBehindTheMenuOrAnEndDialogTakesNoClick) {
  struct row {
    const char* what;
    void (*cover)(testing_support::match_driver&);
    bool menu;
  } rows[] = {
      {"in-game menu", [](testing_support::match_driver& driver) { driver.key(27); }, true},
      {"menu over the page's buttons moved into it",
       [](testing_support::match_driver& driver) {
         page_buttons_over_the_menu();
         driver.key(27);
       },
       true},
      {"win dialog", [](testing_support::match_driver&) { show_win_dialog(); }, false},
      {"lose dialog", [](testing_support::match_driver&) { show_lose_dialog(); }, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    end_match();
    start_map_game(1);
    reset_help_seen();
    d.run_for(3000);
    show_help("data\\help\\4_elf_complete.s");  // its continue closes the page
    d.run_for(3000);
    r.cover(d);
    d.run_for(3000);
    ASSERT_EQ(paused, 1);
    const int32_t held = game_clock;
    for (const char* n : {"help_disable", "help_continue"}) {
      const std::vector<vec2> points = bare_points(*find_button(n));
      ASSERT_FALSE(points.empty()) << n;
      for (vec2 p : points) d.click(p.x, p.y);
    }
    d.run_for(1000);
    EXPECT_TRUE(find_image("help_bg")->is_visible()) << "the page is still up";
    EXPECT_EQ(help_on, 1) << "the tutorial is still on";
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(game_clock, held) << "the match stood still";
    if (!r.menu) continue;

    // Once the menu has gone the page works as before.
    click_on("continue");
    d.run_for(3000);
    EXPECT_EQ(paused, 1) << "the page still holds the match";
    click_on("help_continue");
    EXPECT_FALSE(find_image("help_bg")->is_visible());
    EXPECT_EQ(paused, 0);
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
