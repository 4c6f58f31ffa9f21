#include "common/sound_check.h"
#include "game/units/pickup.h"
#include <string>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus_fixture.h"
#include "common/timer_boundary.h"
#include "game/game_fixtures.h"
#include "game/match/bonuses.h"
#include "platform/particles/magic.h"

namespace {

using Bonuses = bonus_test;

// The two kinds start with different charges, 2 and 1, so the counts of 1 and 0 at the end show
// that each activation took one from its own record.
TEST_F(Bonuses, ActivationSpendsOneChargeAndSetsItsGlobal) {
  bonuses[bonus_tower_up].charges = 2;
  bonuses[bonus_monster_slow].charges = 1;
  bonuses[bonus_tower_up].activate();
  EXPECT_EQ(damage_multiplier, 2);
  bonuses[bonus_monster_slow].activate();
  EXPECT_EQ(slow_factor, 2.0f);
  // Indices 0 and 1 are the tower and slow records. No update has run yet, so the timers still
  // hold exactly what activate() wrote.
  for (int32_t k : {0, 1}) {
    const bonus& b = bonuses[k];
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.active_timer.duration, bonus_durations[k]);
    EXPECT_EQ(b.active_timer.start, game_clock);
    EXPECT_EQ(b.active_timer.loop, 0);
    EXPECT_EQ(b.flash_timer.start, -1) << "the first flash comes at the next update";
  }
  EXPECT_EQ(bonuses[bonus_tower_up].charges, 1);
  EXPECT_EQ(bonuses[bonus_monster_slow].charges, 0);
}

TEST_F(Bonuses, ActingOrChargelessBonusSpendsAndRestartsNothing) {
  bonus& slow = bonuses[bonus_monster_slow];
  slow.charges = 2;
  slow.activate();
  const int32_t started = slow.active_timer.start;
  // The clock moves by 500 of the 6000 ms, so the bonus is still acting, and a restarted timer
  // would show a different start.
  game_clock += 500;
  on_bonus1_click();
  EXPECT_EQ(slow.charges, 1);
  EXPECT_EQ(slow.active_timer.start, started);

  bonus& storm = bonuses[bonus_snow_storm];
  on_bonus2_click();  // no charge
  EXPECT_FALSE(storm.active);
  EXPECT_EQ(storm.charges, 0);
  EXPECT_EQ(running("buran"), 0);
}

// The end is tested as a fraction of the bonus's own time: for the slow bonus 0.99 x 6000 is 5940
// ms, and for the tower bonus 0.99 x 8000 is 7920 ms. One clock thus ends the two at different
// ticks.
TEST_F(Bonuses, BonusEndsAtNinetyNinePercentAndGivesItsGlobalBack) {
  bonuses[bonus_tower_up].charges = 1;
  bonuses[bonus_monster_slow].charges = 1;
  bonuses[bonus_tower_up].activate();   // 8000 ms
  bonuses[bonus_monster_slow].activate();  // 6000 ms
  tick(5940);  // 0.99 of the time is not above 0.99
  EXPECT_EQ(slow_factor, 2.0f);
  EXPECT_TRUE(bonuses[bonus_monster_slow].active);
  tick(1);  // 5941 ms
  EXPECT_EQ(slow_factor, 1.0f);
  EXPECT_FALSE(bonuses[bonus_monster_slow].active);
  EXPECT_EQ(damage_multiplier, 2);
  // The clock now stands 7941 ms after the start, past the tower bonus's 7920.
  tick(2000);
  EXPECT_EQ(damage_multiplier, 1);
  // The first charge was spent on starting, so another is needed before the click can act.
  bonuses[bonus_tower_up].charges = 1;
  on_bonus0_click();
  EXPECT_TRUE(bonuses[bonus_tower_up].active) << "an ended bonus can act again";
}

// The window lost the focus for a minute and got it back: the match's clock
// goes on where it stood, a minute behind real time. A bonus clicked then (the
// element pass runs on real time) acts its own time from the click, not a
// minute late, and the storm bites from 40 percent of it.
TEST_F(Bonuses, ClickAfterTheFocusCameBackActsOnTheMatchClock) {
  pause_clock();
  platform::set_test_clock(start_ms + 60000);
  resume_clock();
  ASSERT_EQ(clock_offset, 60000);
  const element_callback clicks[] = {on_bonus0_click, on_bonus1_click, on_bonus2_click, on_bonus3_click};
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    bonuses[k].charges = 1;
    const int32_t match_time = game_clock;
    platform::set_test_clock(static_cast<uint32_t>(match_time) + 60000);  // real time keeps its lead
    {
      real_time_pass pass;  // the element pass
      clicks[k]();
    }
    ASSERT_EQ(game_clock, match_time) << "the scene's clock again";
    ASSERT_TRUE(bonuses[k].active);
    tick(bonus_durations[k] / 2);
    if (k == bonus_snow_storm) EXPECT_EQ(storm_active, 1) << "the storm did not bite at half its time";
    tick(bonus_durations[k] / 2);
    EXPECT_FALSE(bonuses[k].active) << "the bonus acted longer than its time";
  }
  EXPECT_EQ(damage_multiplier, 1);
  EXPECT_EQ(slow_factor, 1.0f);
  EXPECT_EQ(storm_active, 0);
}

// Real time moves on, the game clock with it as the frame moves it (it stands
// while paused); then the bonuses update once.
void frame_after(int32_t ms) {
  platform::advance_test_clock(static_cast<uint32_t>(ms));
  if (!paused) game_clock = clock_diff(real_time(), clock_offset);
  for (bonus& b : bonuses) b.update();
}

// A bonus clicked while a tutorial page holds the match (map 0's bonus page
// asks for just that), or in a match whose clock stands behind real time, is
// armed on the match's own clock: also when the millisecond clock ticks
// between the start of the element pass and the callback, and however the page
// then closes. From there the bonus acts its own time of match time, and the
// TowerUp glow and the present MoneyUp drops start on the same clock.
TEST_F(Bonuses, ClickUnderAPageOrBehindRealTimeActsItsOwnTimeOfMatchTime) {
  enum how { page_closed_from_the_map, page_closed_with_its_button, running_behind_real_time };
  const struct row {
    const char* what;
    how kind;
    bool tick_in_pass;
  } rows[] = {
      {"page closed from the map", page_closed_from_the_map, false},
      {"page closed from the map, a tick in the pass", page_closed_from_the_map, true},
      {"page closed with its button", page_closed_with_its_button, false},
      {"page closed with its button, a tick in the pass", page_closed_with_its_button, true},
      {"running a minute behind real time, a tick in the pass", running_behind_real_time, true},
  };
  const element_callback clicks[] = {on_bonus0_click, on_bonus1_click, on_bonus2_click, on_bonus3_click};
  tower_list.push_back(new tower({0.8f, 0.6f}));
  for (const row& r : rows) {
    for (int32_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << r.what << ", bonus " << k);
      hide_help_panel();
      reset_help_seen();
      wave_gate = {};
      for (click* c : click_list) delete c;
      click_list.clear();
      for (enemy* e : enemy_list) delete e;
      enemy_list.clear();
      enemy_list.push_back(new enemy({0.4f, 0.4f}, false));
      enemy_list.back()->set_present(true);
      clear_effects();
      bonuses[k].charges = 1;
      if (r.kind == running_behind_real_time) {
        pause_clock();
        frame_after(60000);
        resume_clock();  // the window got the focus back
      } else {
        show_help("data\\help\\13_bonus_set.s");
        ASSERT_EQ(paused, 1);
        frame_after(20000);
      }
      const int32_t armed_at = game_clock;

      {
        real_time_pass pass;
        if (r.tick_in_pass) platform::advance_test_clock(1);
        clicks[k]();
      }
      ASSERT_TRUE(bonuses[k].active);
      EXPECT_EQ(bonuses[k].active_timer.start, armed_at);
      if (k == bonus_tower_up) {
        EXPECT_EQ(live_effects.back().timer.start, armed_at) << "the glow";
      }
      if (k == bonus_money_up) {
        ASSERT_EQ(click_list.size(), 1u);
        EXPECT_EQ(click_list.back()->anim.start, armed_at) << "the present";
      }

      if (r.kind != running_behind_real_time) {
        frame_after(5000);  // the page stays up a while longer
        if (r.kind == page_closed_with_its_button) {
          real_time_pass pass;
          close_help();
        } else {
          close_help();
        }
        ASSERT_EQ(paused, 0);
        EXPECT_EQ(game_clock, armed_at) << "the match goes on where the page stopped it";
        EXPECT_EQ(wave_gate.start, armed_at) << "the next wave waits on match time";
      }

      frame_after(bonus_durations[k] / 2);
      EXPECT_TRUE(bonuses[k].active) << "the bonus did not act half its time";
      if (k == bonus_snow_storm) {
        EXPECT_EQ(storm_active, 1) << "the storm did not bite at half its time";
      }
      frame_after(bonus_durations[k] / 2);
      EXPECT_FALSE(bonuses[k].active) << "the bonus acted longer than its time";
    }
  }
  EXPECT_EQ(damage_multiplier, 1);
  EXPECT_EQ(slow_factor, 1.0f);
  EXPECT_EQ(storm_active, 0);
}

TEST_F(Bonuses, StormStopsSpawningFromFortyToNinetyNinePercentWithBuranAtOnce) {
  bonus& storm = bonuses[bonus_snow_storm];
  storm.charges = 1;
  on_bonus2_click();
  EXPECT_EQ(running("buran"), 1) << "the storm shows at once";
  // No update has run since the click, so the newest effect is the one the storm started, not a
  // button flash.
  EXPECT_FLOAT_EQ(Magic_GetScale(live_effects.back().handle), 1.7f);
  EXPECT_EQ(storm_kill_timer.start, game_clock);
  EXPECT_EQ(storm_kill_timer.loop, 0);

  // Frames of 10 ms: when is spawning held?
  int first = -1, last = -1;
  // The loop runs on to 10500 ms, past the end at 9910, so a hold that was set again or never
  // cleared would move the last recorded frame.
  for (int t = 10; t <= 10500; t += 10) {
    tick(10);
    if (storm_active) {
      if (first < 0) first = t;
      last = t;
    }
  }
  EXPECT_EQ(first, 4010) << "4000 ms is 0.4, not above it";
  EXPECT_EQ(last, 9900) << "cleared at 9910 with the end";
  EXPECT_FALSE(storm.active);
  EXPECT_FALSE(storm_active);
}

TEST_F(Bonuses, StormFlakesComeEveryTenMillisecondsOrEveryFrameWhicheverIsLonger) {
  bonuses[bonus_snow_storm].charges = 1;
  bonuses[bonus_snow_storm].activate();
  // One millisecond past the 4000 ms mark starts the bite. The list is then cleared so that flakes
  // from this update don't enter the count.
  tick(4001);
  ASSERT_TRUE(storm_active);
  clear_sleeps();
  // With 5 ms frames every second frame brings a batch of 8, so 100 ms give 10 batches and 80
  // flakes.
  for (int i = 0; i < 20; ++i) tick(5);  // 100 ms of 5 ms frames
  EXPECT_EQ(sleep_list.size(), 10u * 8u);
  clear_sleeps();
  // With 20 ms frames each update brings one batch of 8, giving 40 flakes; the second interval
  // that fits in a frame is not made up for.
  for (int i = 0; i < 5; ++i) tick(20);  // 100 ms of 20 ms frames
  EXPECT_EQ(sleep_list.size(), 5u * 8u);
  for (const auto& flake : sleep_list) {
    EXPECT_GE(flake->x, 0.0f);
    EXPECT_LE(flake->x, 1.999f);
    EXPECT_LE(flake->y, 1.499f);
  }
}

TEST_F(Bonuses, ActingBonusFlashesItsButtonEveryTwelveHundredMilliseconds) {
  bonuses[bonus_money_up].charges = 1;
  bonuses[bonus_money_up].activate();  // 5000 ms
  std::vector<int> flashes;
  // Flashes are 1190 ms apart, the first 10 ms step past 1188. A sixth would fall at 5960, but the
  // bonus ends at 4960, just past 0.99 of 5000, so running to 6000 also shows that flashing stops
  // with it.
  for (int t = 10; t <= 6000; t += 10) {
    const int before = running("bonus");
    tick(10);
    if (running("bonus") > before) flashes.push_back(t);
  }
  // 0.99 of 1200 ms is 1188: the flash comes at the first frame past it.
  EXPECT_EQ(flashes, (std::vector<int>{10, 1200, 2390, 3580, 4770}));
}

// Each threshold acts only past its float value: TowerUp ends after 7920 of
// 8000 ms, the storm bites after 4000 of 10000 and ends after 9900, the flash
// repeats after 1188 of 1200.
TEST_F(Bonuses, ThresholdsActOnlyPastTheirBoundary) {
  // Starting from a blank record drops any earlier timer and acting state, since an acting bonus
  // would not restart. The blank record loses its kind too, so that is put back before activating.
  auto arm = [](int32_t kind) {
    bonuses[kind] = bonus{};
    bonuses[kind].kind = kind;
    bonuses[kind].charges = 1;
    bonuses[kind].activate();
  };
  bonus& up = bonuses[bonus_tower_up];
  bonus& storm = bonuses[bonus_snow_storm];
  bonus& money = bonuses[bonus_money_up];
  // Each row gives a boundary in milliseconds, a step that starts the timer, and a probe that
  // updates once and reports whether the change came.
  testing_support::expect_acts_only_past({
      {"TowerUp's end", 7920, [&] { arm(bonus_tower_up); }, [&] {
         up.update();
         return !up.active && damage_multiplier == 1;
       }},
      {"the storm's start", 4000, [&] {
         // Activating does not stand in for clearing the hold here: storm_active is zeroed by hand
         // so that a 1 can only come from the probe's own update.
         arm(bonus_snow_storm);
         storm_active = 0;
       }, [&] {
         storm.update();
         return storm_active == 1;
       }},
      {"the storm's end", 9900, [&] { arm(bonus_snow_storm); }, [&] {
         storm.update();
         return !storm.active && storm_active == 0;
       }},
      {"the flash", 1188, [&] {
         arm(bonus_money_up);
         money.update();  // the first flash, at once
       }, [&] {
         // Earlier flashes may still be running, so a new one is recognised by a rise in the
         // count.
         const int before = running("bonus");
         money.update();
         return running("bonus") > before;
       }},
  });
}

TEST_F(Bonuses, ChargeLabelsShowTheFirstFourBonuses) {
  const int32_t charges[5] = {3, 0, 12, 1, 9};
  for (int32_t k = 0; k < 5; ++k) bonuses[k].charges = charges[k];
  update_bonus_slots();
  EXPECT_EQ(find_label("b0")->text, "3");
  EXPECT_EQ(find_label("b1")->text, "0");
  EXPECT_EQ(find_label("b2")->text, "12");
  EXPECT_EQ(find_label("b3")->text, "1");
}

TEST_F(Bonuses, TowerUpShowsPowerOverEveryTowerWheneverAChargeIsLeft) {
  // The towers belong to tower_list, and TearDown deletes them. Two towers make each show worth
  // two effects, so the counts go 0, 2, 4.
  tower_list.push_back(new tower({0.8f, 0.6f}));
  tower_list.push_back(new tower({1.2f, 0.7f}));
  on_bonus0_click();
  EXPECT_EQ(running("power_up"), 0) << "no charge, no show";
  bonuses[bonus_tower_up].charges = 2;
  on_bonus0_click();
  EXPECT_EQ(running("power_up"), 2);
  EXPECT_EQ(bonuses[bonus_tower_up].charges, 1);
  on_bonus0_click();
  EXPECT_EQ(running("power_up"), 4) << "again while acting";
  EXPECT_EQ(bonuses[bonus_tower_up].charges, 1) << "but no charge is spent";
}

TEST_F(Bonuses, MoneyUpMakesTheFirstThiefDropItsPresentAtItsCell) {
  game_fixtures::grid_scope cells;
  cells.walkable(8, 20);
  const vec2 at = cells.centre(8, 20);
  enemy_list.push_back(new enemy({0.4f, 0.4f}, false));
  enemy_list.push_back(new enemy({at.x + 0.01f, at.y}, false));
  enemy_list.push_back(new enemy({1.5f, 0.9f}, false));
  enemy_list[1]->set_present(true);
  enemy_list[2]->set_present(true);
  bonuses[bonus_money_up].charges = 2;

  on_bonus3_click();
  ASSERT_EQ(click_list.size(), 1u);
  const click& gift = *click_list[0];
  EXPECT_TRUE(gift.present);
  EXPECT_EQ(gift.cell, (cell_xy{8, 20}));
  EXPECT_FLOAT_EQ(gift.x, at.x);
  EXPECT_FALSE(enemy_list[1]->carrying);
  EXPECT_TRUE(enemy_list[1]->fleeing) << "it runs on, empty-handed";
  EXPECT_TRUE(enemy_list[2]->carrying);
  EXPECT_EQ(bonuses[bonus_money_up].charges, 1);

  on_bonus3_click();  // acting: the next thief drops too, for no charge
  EXPECT_EQ(click_list.size(), 2u);
  EXPECT_FALSE(enemy_list[2]->carrying);
  EXPECT_EQ(bonuses[bonus_money_up].charges, 1);

  bonuses[bonus_money_up] = bonus{};
  bonuses[bonus_money_up].kind = bonus_money_up;
  bonuses[bonus_money_up].charges = 1;
  on_bonus3_click();  // no thief left: the charge is spent all the same
  EXPECT_EQ(click_list.size(), 2u);
  EXPECT_TRUE(bonuses[bonus_money_up].active);
  EXPECT_EQ(bonuses[bonus_money_up].charges, 0);
}

// Halfway along a diagonal step the thief stands over the snow off the road;
// a present lying there would leave the elf stranded off the road.
TEST_F(Bonuses, AThiefBetweenTwoRoadCellsDropsItsPresentOnTheCellItWalksTo) {
  game_fixtures::grid_scope cells;
  cells.walkable({{22, 23}, {23, 22}});
  const vec2 from = cells.centre(22, 23), to = cells.centre(23, 22);
  enemy* thief = new enemy(from, false);
  enemy_list.push_back(thief);
  thief->set_present(true);
  thief->start_leg(to);
  thief->x = (from.x + to.x) / 2;
  thief->y = (from.y + to.y) / 2;
  ASSERT_FALSE(grid->is_free_cell(grid->cell_from_point(thief->position()).x,
                                  grid->cell_from_point(thief->position()).y))
      << "the fixture: the thief stands over a cell off the road";
  bonuses[bonus_money_up].charges = 1;

  on_bonus3_click();
  ASSERT_EQ(click_list.size(), 1u);
  EXPECT_EQ(click_list[0]->cell, (cell_xy{23, 22}));
  EXPECT_TRUE(grid->is_free_cell(23, 22));
}

TEST_F(Bonuses, HoverFadesInItsTooltipWithItsLine) {
  const element_callback hovers[4] = {on_bonus0_focus, on_bonus1_focus, on_bonus2_focus, on_bonus3_focus};
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k);
    // Both elements are hidden first, so that being visible afterwards is the work of the hover
    // callback.
    find_image(("bonus_help" + n).c_str())->hide_now();
    find_label(("bonus_text" + n).c_str())->hide_now();
    hovers[k]();
    EXPECT_TRUE(find_image(("bonus_help" + n).c_str())->is_visible()) << k;
    label* text = find_label(("bonus_text" + n).c_str());
    EXPECT_TRUE(text->is_visible()) << k;
    EXPECT_EQ(text->text, "line " + std::to_string(6 + k));
  }
}

// Each bonus is heard as it starts; and money handed in at home is heard only
// when it pays in a match with waves.
TEST_F(Bonuses, EachBonusAndPaidMoneyIsHeard) {
  testing_support::sound_check sounds = {"2x.ogg", "slow.ogg", "storm.ogg", "bonus_present.ogg", "money.ogg"};
  ASSERT_TRUE(sounds.open());
  const char* const heard[] = {"2x.ogg", "slow.ogg", "storm.ogg", "bonus_present.ogg"};
  for (int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Silencing before each start keeps the previous bonus's sound from counting. All four names
    // are then checked, so exactly the one at index k must play.
    sounds.quiet();
    bonuses[k].charges = 1;
    bonuses[k].activate();
    for (const char* name : heard) EXPECT_EQ(sounds.playing(name), std::string(name) == heard[k]) << name;
  }

  struct money_case {
    uint8_t waves;
    int32_t wave;
    bool heard;
  };
  // This pickup lives on the stack and serves all three cases. It stays out of click_list, whose
  // entries TearDown deletes.
  click money({1.0f, 0.5f}, false);
  money.type = bonus_present;
  // Wave 3 with waves on is heard, wave 2 is not, and with waves off even wave 5 stays silent, so
  // both conditions are needed.
  for (money_case c : {money_case{1, 3, true}, money_case{1, 2, false}, money_case{0, 5, false}}) {
    SCOPED_TRACE("waves " + std::to_string(c.waves) + ", wave " + std::to_string(c.wave));
    sounds.quiet();
    wave_mode = c.waves;
    wave_index = c.wave;
    collect_bonus(money);
    EXPECT_EQ(sounds.playing("money.ogg"), c.heard);
  }
  // These globals outlive the test, and bonus_test's own SetUp does not set them.
  wave_mode = 1;
  wave_index = 0;
}

}  // namespace
