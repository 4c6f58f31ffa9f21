// Buying a tower and buying upgrades from the HUD.
#include <gtest/gtest.h>

#include <memory>

#include "game/match/match_state.h"
#include "game/match/tower_buttons.h"
#include "game/match/tutorial.h"
#include "game/units/elf.h"
#include "game/units/tower.h"
#include "tutorial_fixture.h"
#include "../units/tower_fixture.h"

namespace {

// The fixture owns the elf, and the global the_elf only borrows it. Purchases are observed through
// the jobs queued on that worker.
struct TowerButtons : tower_fixture::Towers {
  std::unique_ptr<elf> worker = std::make_unique<elf>(vec2{0.2f, 0.2f});

  void SetUp() override {
    Towers::SetUp();
    the_elf = worker.get();
    tower_list.clear();
    help_on = 0;
  }
  void TearDown() override {
    // The global is cleared while the worker still exists, since the unique_ptr frees it only when
    // the fixture itself is destroyed.
    the_elf = nullptr;
    tower_list.clear();
    Towers::TearDown();
  }
};

TEST_F(TowerButtons, AnUpgradeIsBoughtOnlyWhenAffordableAndNothingIsPending) {
  struct row {
    const char* what;
    int32_t type, next_type;
    int32_t money;  // relative to the price of branch 2; no_tower_price: an absolute amount
    bool bought;
  };
  // Each refused row breaks one condition. The pending rows hold 1000 more than the price, so only
  // next_type differing from type can stop them, while the short row has equal types and lacks a
  // single coin.
  const row rows[] = {
      {"exactly the price", 12, 12, 0, true},
      {"more than the price", 1, 1, 40, true},
      {"one short", 12, 12, -1, false},
      {"an upgrade still pending", 12, 122, 1000, false},
      {"the building site waiting for the elf", 0, 1, 1000, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    tower& t = make_tower({0.7f, 0.6f});
    t.type = r.type;
    t.next_type = r.next_type;
    selected_tower = &t;
    int32_t price = upgrade_price(r.type, 2);
    player_money = price + r.money;
    placing_tower = 1;
    // All rows share one worker, so jobs of an earlier row must go before the count of exactly one
    // means anything.
    worker->jobs.clear();

    on_upgrade_2();
    if (r.bought) {
      // Type 12 with branch 2 becomes 122, and type 1 becomes 12.
      EXPECT_EQ(t.next_type, upgrade_type(r.type, 2));
      EXPECT_EQ(t.type, r.type) << "the elf's job changes the type later";
      // The money was set to price plus r.money, so paying the price leaves 0 in the first row and
      // 40 in the second.
      EXPECT_EQ(player_money, r.money);
      EXPECT_EQ(placing_tower, 0);
      ASSERT_EQ(worker->jobs.size(), 1u);
      EXPECT_EQ(worker->jobs[0].tower, &t);
      EXPECT_EQ(worker->jobs[0].item, nullptr);
      EXPECT_FLOAT_EQ(worker->jobs[0].x, 0.7f);
      EXPECT_FLOAT_EQ(worker->jobs[0].y, 0.6f);
    } else {
      EXPECT_EQ(t.next_type, r.next_type);
      EXPECT_EQ(player_money, price + r.money);
      EXPECT_EQ(placing_tower, 1);
      EXPECT_TRUE(worker->jobs.empty());
    }
  }
}

TEST_F(TowerButtons, EachButtonBuysItsOwnBranch) {
  tower& t = tower_of(1);
  selected_tower = &t;
  player_money = 100000;
  void (*const buttons[])() = {on_upgrade_1, on_upgrade_2, on_upgrade_3};
  for (int k = 1; k <= 3; ++k) {
    // Both fields go back to 1 because the previous purchase left next_type at 11 or 12, and a
    // pending upgrade would make the next button refuse.
    t.type = t.next_type = 1;
    buttons[k - 1]();
    EXPECT_EQ(t.next_type, 10 + k);
  }
}

TEST_F(TowerButtons, ATypeThatDoesNotExistIsNeverBought) {
  // Branch 1 of type 122 leads to 1220, whose row is renamed here so the lookup misses. The
  // million in hand exceeds 99999, so lack of money cannot explain the refusal.
  row(1220).id = 5555;  // no row: the price of 99999
  tower& t = tower_of(122);
  selected_tower = &t;
  player_money = 1000000;
  on_upgrade_1();
  EXPECT_EQ(t.next_type, 122);
  EXPECT_EQ(player_money, 1000000);
  EXPECT_TRUE(worker->jobs.empty());

  t.type = t.next_type = 1220;  // a final form has no upgrade either
  on_upgrade_1();
  EXPECT_EQ(t.next_type, 1220);
  EXPECT_EQ(player_money, 1000000);
}

TEST_F(TowerButtons, WithoutASelectedTowerNothingIsBought) {
  player_money = 100000;
  on_upgrade_3();
  EXPECT_EQ(player_money, 100000);
  EXPECT_TRUE(worker->jobs.empty());
}

TEST_F(TowerButtons, TheTowerButtonStartsPlacingWhenTheMoneyReaches) {
  tower_price = 115;
  // 114 is one short of the price and 115 matches it exactly, which pins the comparison as "at
  // least".
  player_money = 114;
  on_tower_button();
  EXPECT_EQ(placing_tower, 0);
  EXPECT_EQ(player_money, 114) << "placing pays, not the button";
  player_money = 115;
  on_tower_button();
  EXPECT_EQ(placing_tower, 1);
  EXPECT_EQ(player_money, 115);
}

// The first tower of the first map's tutorial turns the page.
struct TowerButtonTutorial : tutorial_test {
  // Money of 350 covers the price of 100, so the button always gets as far as placing and only the
  // map and the tower list decide whether the page turns.
  void SetUp() override {
    tutorial_test::SetUp();
    tower_list.clear();
    placing_tower = 0;
    current_map = 0;
    tower_price = 100;
    player_money = 350;
  }
};

TEST_F(TowerButtonTutorial, TheFirstTowerOfMapZeroShowsThePlacingPage) {
  show_help("data\\help\\2_tower.s");
  ASSERT_EQ(help_index, 1);
  on_tower_button();
  EXPECT_EQ(placing_tower, 1);
  EXPECT_EQ(help_index, 2);
  EXPECT_TRUE(panel_visible());
}

TEST_F(TowerButtonTutorial, NoPageOnceATowerStandsOrOnAnotherMap) {
  tower standing({1.0f, 0.7f});
  struct row {
    const char* what;
    int32_t map;
    bool with_tower;
  };
  // Each row breaks one of the two conditions: map 0 with a tower standing, then map 1 with none.
  for (row r : {row{"a tower stands", 0, true}, row{"map 1", 1, false}}) {
    SCOPED_TRACE(r.what);
    // Without this the second row would find its page already seen, and it would not open again.
    reset_help_seen();
    show_help("data\\help\\2_tower.s");
    current_map = r.map;
    tower_list.clear();
    if (r.with_tower) tower_list.push_back(&standing);
    on_tower_button();
    EXPECT_EQ(help_index, 1);
  }
  // The list holds a bare pointer to a local tower, so it is emptied before that tower goes out of
  // scope.
  tower_list.clear();
}

}  // namespace
