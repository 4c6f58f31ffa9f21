// The tower type tree, the change of type, the prices and the click rectangle.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "game/units/tower.h"
#include "tower_fixture.h"

namespace {

using tower_fixture::Towers;

// Type numbers spell the path through the tree. A branch k of 1 to 3 appends its digit while the
// tower is below level 3 (12 with k = 2 gives 122). At level 3 any branch appends 0 (122 gives
// 1220), and a final form or k = 0 stays as it is.
TEST_F(Towers, ChooseUpgradeFollowsTheTree) {
  struct row {
    int32_t type;
    int32_t next[4];  // k = 0, 1, 2, 3
  };
  const row rows[] = {
      {0, {1, 1, 1, 1}},  // a building site becomes the basic tower whatever the branch
      {1, {1, 11, 12, 13}},
      {12, {12, 121, 122, 123}},
      {122, {122, 1220, 1220, 1220}},
      {1220, {1220, 1220, 1220, 1220}},
  };
  for (const row& r : rows) {
    for (int32_t k = 0; k <= 3; ++k) {
      SCOPED_TRACE(testing::Message() << "type " << r.type << ", k " << k);
      tower& t = make_tower();
      // A new tower already waits for type 1, so without this reset the row for type 0 would pass
      // even if choose_upgrade did nothing.
      t.type = t.next_type = r.type;
      t.choose_upgrade(k);
      EXPECT_EQ(t.next_type, r.next[k]);
      EXPECT_EQ(t.type, r.type) << "only the elf's job changes the type";
    }
  }
}

TEST_F(Towers, ANewTowerIsABuildingSiteWaitingForTheBasicTower) {
  // Set before the tower is built, because the constructor starts the timers at the current clock.
  game_clock = 5000;
  tower& t = make_tower({0.5f, 0.4f});
  EXPECT_EQ(t.type, 0);
  EXPECT_EQ(t.next_type, 1);
  EXPECT_EQ(t.dir, 1);
  EXPECT_EQ(t.wanted_dir, 1);
  EXPECT_EQ(t.active, 1);
  EXPECT_EQ(t.world, &combat_world);
  EXPECT_EQ(t.radius, 0.0f);
  EXPECT_EQ(t.shot.damage, 0);
  // The 100 is animation_tower_rotate, which the fixture sets before the tower exists.
  EXPECT_EQ(t.turn_timer.duration, 100);
  EXPECT_EQ(t.turn_timer.start, 5000);
  EXPECT_EQ(t.star_timer.duration, 1000);
  EXPECT_EQ(t.star_timer.loop, 1);
  for (const std::string& b : t.button_tex) EXPECT_EQ(b, "big");
}

TEST_F(Towers, MouseOverIsStrictlyInsideTheClickRectangle) {
  // With this window the 2.0 by 1.5 world has 500 pixels to the unit on both axes, so x = 0.97 is
  // pixel 485, just inside the left edge at 482.5.
  client_width = 1000;
  client_height = 750;
  tower& t = make_tower({1.0f, 0.75f});
  struct row {
    float x, y;
    bool over;
  };
  // Left 0.965, right 1.035, top 0.655, bottom 0.78; points chosen on exact pixels.
  for (row r : {row{1.0f, 0.7f, true}, row{0.97f, 0.66f, true}, row{1.03f, 0.778f, true},
                row{0.96f, 0.7f, false}, row{1.04f, 0.7f, false}, row{1.0f, 0.65f, false},
                row{1.0f, 0.782f, false}}) {
    SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
    mouse_px = r.x / 2.0f * client_width;
    mouse_py = r.y / 1.5f * client_height;
    EXPECT_EQ(t.is_mouse_over(), r.over);
  }
}

TEST_F(Towers, SetTypeTakesTheRowAndWaitsAFullPause) {
  // The numbers differ from each other so that a swapped field shows. Shock is the last field,
  // after the scale, apart from the other three status ticks.
  row(12) = {12, 33, 0.45f, 700, 250, 900, 160, 5, 6, 7, 2.0f, 8};
  tower& t = make_tower();
  // Going through type 1 first makes row 12 replace another row's values: the damage must change
  // from 10 to 33.
  t.next_type = 1;
  game_clock = 123456;
  t.set_type();
  t.next_type = 12;
  t.set_type();
  EXPECT_EQ(t.type, 12);
  EXPECT_EQ(t.base_damage, 33);
  EXPECT_EQ(t.shot.damage, 33);
  EXPECT_EQ(t.shot.colding, 5);
  EXPECT_EQ(t.shot.poisson, 6);
  EXPECT_EQ(t.shot.stopped, 7);
  EXPECT_EQ(t.shot.shock, 8);
  EXPECT_FLOAT_EQ(t.radius, 0.45f);
  EXPECT_EQ(t.animation, 250);
  EXPECT_FLOAT_EQ(t.scale, 2.0f);
  EXPECT_EQ(t.fire_timer.duration, 700);
  // The pause counts from the change of type, so a tower changed at 123456 has to wait 700 ms,
  // until 124156.
  EXPECT_EQ(t.fire_timer.start, 123456);
  EXPECT_EQ(t.fire_timer.loop, 0);
  EXPECT_EQ(t.shot_anim.duration, 250);
  EXPECT_EQ(t.effect_timer.duration, 900);

  // A type without a row keeps what the last row gave.
  row(121).id = 9999;
  // Row 121 has just lost its id, so the lookup fails. The type still changes, while damage and
  // range stay those of row 12.
  t.next_type = 121;
  t.set_type();
  EXPECT_EQ(t.type, 121);
  EXPECT_EQ(t.base_damage, 33);
  EXPECT_FLOAT_EQ(t.radius, 0.45f);
}

TEST_F(Towers, UpgradeButtonsShowTheBranchesOfTheCurrentType) {
  tower& t = make_tower();
  // Returns a copy of the names, since the next call rewrites the same tower's buttons.
  auto become = [&](int32_t type) {
    t.next_type = type;
    t.set_type();
    return std::vector<std::string>(t.button_tex, t.button_tex + 3);
  };
  using names = std::vector<std::string>;
  EXPECT_EQ(become(1), (names{"button_t_11", "button_t_12", "button_t_13"}));
  EXPECT_EQ(become(12), (names{"button_t_121", "button_t_122", "button_t_123"}));
  // Here just the first name differs from those of type 12.
  EXPECT_EQ(become(121), (names{"button_t_1210", "button_t_122", "button_t_123"}))
      << "a level-3 type offers only its final form";
}

TEST_F(Towers, TheLightTowersKeepOneLightEffectAcrossTheirUpgrade) {
  tower& t = tower_of(12);
  EXPECT_EQ(t.light_effect, 0);
  t.next_type = 123;
  t.set_type();
  // Stops here on a zero handle, because the comparison after the next upgrade would otherwise
  // hold for two zeros.
  ASSERT_NE(t.light_effect, 0);
  int32_t handle = t.light_effect;
  t.next_type = 1230;
  t.set_type();
  // The same handle together with a count of one shows that the effect was neither restarted nor
  // doubled.
  EXPECT_EQ(t.light_effect, handle);
  EXPECT_EQ(running("light_tower"), 1);

  // Any other type puts the light out.
  t.next_type = 11;
  t.set_type();
  EXPECT_EQ(t.light_effect, 0);
  EXPECT_EQ(running("light_tower"), 0);
}

TEST_F(Towers, PricesComeFromTheRowOfTheUpgrade) {
  EXPECT_EQ(tower_type_price(122), row(122).money);
  EXPECT_EQ(tower_type_price(7), no_tower_price) << "no such row";
  for (int32_t k = 0; k <= 3; ++k) EXPECT_EQ(upgrade_price(0, k), row(1).money);
  EXPECT_EQ(upgrade_price(1, 2), row(12).money);
  EXPECT_EQ(upgrade_price(12, 3), row(123).money);
  // From level 3 the branch digit is ignored: 131 with k = 2 is priced as 1310, the row at index
  // 19, so 2000.
  EXPECT_EQ(upgrade_price(131, 2), row(1310).money);
  EXPECT_EQ(upgrade_price(1220, 1), no_tower_price) << "a final form has no upgrade";
  EXPECT_EQ(upgrade_price(12, 0), no_tower_price) << "no branch";
  row(133).id = 4444;
  EXPECT_EQ(upgrade_price(13, 3), no_tower_price) << "the upgrade's row is missing";

  // Rows are found by id, the first of two with one id.
  tower_types[21] = tower_types[0];
  // The copy overwrites the last row and needs a price of its own: 100 from the first row is
  // right, 5 would mean the later one was found.
  tower_types[21].money = 5;
  EXPECT_EQ(tower_type_price(1), row(1).money);
}

TEST_F(Towers, SelectedTowerRowFindsTheUpgradesRow) {
  // The row count serves as "no row": it is one past the last valid index, so callers must compare
  // before indexing.
  EXPECT_EQ(selected_tower_row(1), tower_type_count) << "nothing selected";
  tower& t = tower_of(12);
  selected_tower = &t;
  EXPECT_EQ(selected_tower_row(2), row_index(122));
  t.type = t.next_type = 1320;
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(selected_tower_row(k), tower_type_count);
  t.type = t.next_type = 0;
  EXPECT_EQ(selected_tower_row(3), row_index(1));
}

TEST_F(Towers, RaisedPriceIsTheCeilingOfTheProductHeldInsideTheIntRange) {
  struct row {
    int32_t price;
    float step;
    int32_t raised;
  };
  // 115 x 1.15 is 132.25 and rounds up to 133. Two thousand million x 1.5 exceeds the int range
  // and stops at INT_MAX, its negative at INT_MIN. A step that is not a number leaves the price
  // unchanged.
  for (row r : {row{100, 1.15f, 115}, row{115, 1.15f, 133}, row{100, 1.0f, 100}, row{7, 0.5f, 4},
                row{INT_MAX, 2.0f, INT_MAX}, row{2000000000, 1.5f, INT_MAX},
                row{-2000000000, 1.5f, INT_MIN}, row{350, NAN, 350}}) {
    SCOPED_TRACE(testing::Message() << r.price << " x " << r.step);
    EXPECT_EQ(raised_tower_price(r.price, r.step), r.raised);
  }
}

// Digits are joined by underscores, with two exceptions: the lone 1 gets a 0 after it, and the
// closing 0 of a final form becomes u.
TEST_F(Towers, PictureNamesSpellTheDigits) {
  EXPECT_EQ(tower_picture(1), "1_0");
  EXPECT_EQ(tower_picture(12), "1_2");
  EXPECT_EQ(tower_picture(123), "1_2_3");
  EXPECT_EQ(tower_picture(1230), "1_2_3_u");
  EXPECT_EQ(tower_picture(1110), "1_1_1_u");
}

}  // namespace
