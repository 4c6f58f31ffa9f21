/*
 * Tests the `click` pickup: the type it draws when built, where it lies, how it is marked, when it
 * runs out, which present is nearest, what delivery gives and how it is drawn. The code under test
 * works on globals such as the clock, the mouse, `picked_types`, `picked_count` and `click_list`,
 * so the fixture resets them and the tests steer by writing them directly. Marking runs from the
 * mouse position through `pick_up()` into the pickup's `picked` flag, a slot in `picked_types` and
 * the count. The drawing test adds a recording device and known texture handles on top of the same
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/timer_boundary.h"
#include "engine/draw.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "game/balance/gameset.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/pickup.h"
#include "game/game_fixtures.h"
#include "platform/null_device.h"

namespace {

struct Pickup : ::testing::Test {
  // Held through unique_ptr so that references given to tests and raw pointers in `click_list`
  // stay valid when this vector grows.
  std::vector<std::unique_ptr<click>> owned;

  void SetUp() override {
    game_clock = 100000;
    bonus_wait = 10000;
    current_map = 0;
    wave_index = 0;
    wave_mode = 1;
    help_on = 0;
    picked_count = 0;
    // -1 stands for a free slot; 0 cannot, because it is a real pickup type.
    for (int32_t& slot : picked_types) slot = -1;
    // 2000 x 1500 pixels: a logical unit is 1000 pixels.
    client_width = 2000;
    client_height = 1500;
    left_button = 1;
  }
  void TearDown() override {
    // The list holds raw pointers into `owned`, which dies with the fixture after this call, so it
    // must be emptied here or the next test would find dangling pointers.
    click_list.clear();
    grid = nullptr;
  }

  click& make(vec2 at, bool present = false) {
    owned.push_back(std::make_unique<click>(at, present));
    return *owned.back();
  }
  // Also enters the pickup in `click_list`, which `nearest_present()` searches; the order of these
  // calls decides the index it returns.
  click& listed(vec2 at, bool present) {
    click& c = make(at, present);
    click_list.push_back(&c);
    return c;
  }
  static void mouse_at(float lx, float ly, bool held) {
    // Both axes take 1000 pixels a unit, so (1.0, 0.5) becomes pixel (1000, 500). For the button,
    // 2 is held and 1 is up.
    mouse_px = lx * 1000.0f;
    mouse_py = ly * 1000.0f;
    left_button = held ? 2 : 1;
  }
};

TEST_F(Pickup, KindsFollowTheMapAndTheWave) {
  struct kinds_case {
    int32_t map, wave;
    std::set<int32_t> kinds;
  };
  const kinds_case cases[] = {
      {0, 0, {0}},
      {2, 1, {0, 1, 2}},
      {0, 3, {0, 4}},           // a first draw of money stays once the waves pass the third
      {4, 0, {0, 1, 2, 3, 4}},  // the last map reaches money through the second draw
  };
  // The fixed seed makes the draws repeatable. With 2000 draws a case, even a kind with a 1%
  // chance would be missed only about twice in a billion runs, so comparing whole sets shows both
  // missing and foreign kinds.
  std::srand(7);
  for (const kinds_case& c : cases) {
    current_map = c.map;
    wave_index = c.wave;
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      click b({0.5f, 0.5f}, false);
      seen.insert(b.type);
      EXPECT_FALSE(b.present);
    }
    EXPECT_EQ(seen, c.kinds) << "map " << c.map << " wave " << c.wave;
  }
  click gift({0.5f, 0.5f}, true);
  EXPECT_EQ(gift.type, present_type);
  EXPECT_TRUE(gift.present);
}

TEST_F(Pickup, LiesAtTheCentreOfItsCellWithItsClocksRunning) {
  game_fixtures::grid_scope cells;
  // The grid has to exist before the pickup is built, because the constructor does the snapping: a
  // point 0.02 and 0.01 off the centre must end up on the centre itself.
  const vec2 centre = cells.centre(12, 17);
  click b({centre.x + 0.02f, centre.y - 0.01f}, false);
  EXPECT_FLOAT_EQ(b.x, centre.x);
  EXPECT_FLOAT_EQ(b.y, centre.y);
  EXPECT_EQ(b.cell, (cell_xy{0, 0})) << "only the dropper of a present stores its cell";
  EXPECT_EQ(b.lifetime.duration, 10000);
  EXPECT_EQ(b.lifetime.start, game_clock);
  EXPECT_EQ(b.anim.duration, 640);
  EXPECT_EQ(b.anim.loop, 1);
  EXPECT_FALSE(b.picked || b.queued || b.hidden);
}

TEST_F(Pickup, HeldButtonOverItMarksItInTheFirstFreeSlot) {
  click& b = make({1.0f, 0.5f});
  b.type = 3;
  picked_types[0] = 100;  // a slot still held
  mouse_at(1.0f, 0.5f, false);
  b.pick_up();
  EXPECT_FALSE(b.picked) << "hovering is not marking";
  mouse_at(1.0f, 0.5f, true);
  b.pick_up();
  EXPECT_TRUE(b.picked);
  EXPECT_EQ(picked_types[1], 3);
  EXPECT_EQ(picked_types[2], -1);
  EXPECT_EQ(picked_count, 1);
  // The button is still held over the pickup here, as it is on every frame of a long press, so
  // `pick_up()` must not count the same pickup twice.
  b.pick_up();
  EXPECT_EQ(picked_count, 1) << "a marked pickup is not marked again";
}

TEST_F(Pickup, MarkingBoxIsStrictAndLowerThanThePoint) {
  struct box_case {
    float dx, dy;
    bool marks;
  };
  // The offsets stand 0.001 to either side of the edges: 0.03 left and right, 0.02 above and 0.04
  // below, with positive dy pointing down. That margin keeps float rounding from tipping a case.
  const box_case cases[] = {
      {0.0f, 0.0f, true},    {-0.029f, 0.039f, true}, {0.029f, -0.019f, true},
      {-0.031f, 0.0f, false}, {0.031f, 0.0f, false},   {0.0f, -0.021f, false}, {0.0f, 0.041f, false},
  };
  for (const box_case& c : cases) {
    click b({1.0f, 0.5f}, false);
    // Without this reset the three marking cases would use up the limit of three, and the cases
    // after them would be refused for that reason instead of for their position.
    picked_count = 0;
    mouse_at(1.0f + c.dx, 0.5f + c.dy, true);
    b.pick_up();
    EXPECT_EQ(b.picked != 0, c.marks) << c.dx << "," << c.dy;
  }
}

TEST_F(Pickup, AtMostThreeMarkedAndMarkingWorksAgainOnceDelivered) {
  std::vector<click*> row;
  // Pickups 1 and 3 are presents. The spacing of 0.1 is wider than the marking box of 0.06, so the
  // pointer is over one pickup at a time.
  for (int i = 0; i < 4; ++i) row.push_back(&make({0.5f + 0.1f * i, 0.5f}, i % 2 == 1));
  // Held down while sweeping over all four.
  for (click* c : row) {
    mouse_at(c->x, c->y, true);
    for (click* each : row) each->pick_up();
  }
  EXPECT_TRUE(row[0]->picked && row[1]->picked && row[2]->picked);
  EXPECT_FALSE(row[3]->picked) << "a fourth mark is refused";
  EXPECT_EQ(picked_count, 3);
  EXPECT_EQ(picked_types[1], present_type);

  picked_count = 0;  // what the elf's delivery at home does
  for (int32_t& slot : picked_types) slot = -1;
  // The pointer still rests on the fourth pickup with the button held, so clearing the count and
  // the slots is all that this mark was waiting for.
  row[3]->pick_up();
  EXPECT_TRUE(row[3]->picked);
  EXPECT_EQ(picked_types[0], present_type);
}

TEST_F(Pickup, CountGrowsEvenWithNoFreeSlot) {
  // The limit looks at `picked_count`, not at the slots. With the count at 0 and no slot free, the
  // mark is accepted, the count becomes 1 and the old slot values stay untouched.
  for (int32_t& slot : picked_types) slot = 1;  // left over from an earlier match
  click& b = make({1.0f, 0.5f});
  mouse_at(1.0f, 0.5f, true);
  b.pick_up();
  EXPECT_TRUE(b.picked);
  EXPECT_EQ(picked_count, 1);
  EXPECT_EQ(picked_types[2], 1);
}

TEST_F(Pickup, BonusRunsOutAtNinetyNinePercentEvenUnderAClickAndAPresentNever) {
  click& bonus = make({1.0f, 0.5f});
  click& gift = make({1.0f, 0.5f}, true);
  mouse_at(1.0f, 0.5f, false);
  // 9899 of 10000 ms is 0.9899, still short of the 0.99 at which a bonus runs out.
  game_clock += 9899;
  bonus.pick_up();
  EXPECT_FALSE(bonus.hidden);
  game_clock += 2;  // 0.9901
  mouse_at(1.0f, 0.5f, true);
  bonus.pick_up();
  EXPECT_TRUE(bonus.hidden) << "expiry wins over the click of the same frame";
  EXPECT_FALSE(bonus.picked);
  EXPECT_TRUE(bonus.is_hidden_unpicked());
  EXPECT_EQ(picked_count, 0);

  game_clock += 10000000;
  // The button is still held over the present, so this one call shows both that age does not hide
  // it and that it can still be marked.
  gift.pick_up();
  EXPECT_FALSE(gift.hidden);
  EXPECT_TRUE(gift.picked) << "a present lies until it is marked";
}

// A bonus lying on the map runs out after 9900 of its 10000 ms, not at that frame.
TEST_F(Pickup, BonusRunsOutOnlyPastItsBoundary) {
  click* b = nullptr;
  testing_support::expect_acts_only_past({
      {"the bonus's life", 9900, [&] { b = &make({1.0f, 0.5f}); }, [&] {
         b->pick_up();
         return b->hidden == 1;
       }},
  });
}

TEST_F(Pickup, MarkedOrQueuedPickupNeverRunsOut) {
  click& b = make({1.0f, 0.5f});
  b.picked = 1;
  EXPECT_TRUE(b.is_waiting_for_elf());
  b.set_queued();
  EXPECT_TRUE(b.is_queued());
  EXPECT_FALSE(b.is_waiting_for_elf());
  // Twice the lifetime of 10000 ms, so an unmarked bonus would be long gone.
  game_clock += 20000;
  b.pick_up();
  EXPECT_FALSE(b.hidden);
}

TEST_F(Pickup, NearestPresentSkipsBonusesAndThePresentsOnTheirWayAndKeepsTheFirstOfATie) {
  // The result is an index into `click_list`, or -1 when no present qualifies. Below, the bonus is
  // 0, the queued present 1, the marked one 2 and the other two 3 and 4.
  EXPECT_EQ(nearest_present({1.0f, 0.5f}), -1) << "no pickups";
  listed({1.0f, 0.52f}, false);  // a bonus right there
  click& queued = listed({1.0f, 0.5f}, true);
  queued.picked = queued.queued = 1;
  EXPECT_EQ(nearest_present({1.0f, 0.5f}), -1);
  click& marked_only = listed({1.3f, 0.5f}, true);
  marked_only.picked = 1;  // marked but not yet queued still counts
  listed({0.7f, 0.5f}, true);
  listed({1.0f, 0.8f}, true);  // 0.3 down counts 1.5129 times: farther than 0.3 across
  EXPECT_EQ(nearest_present({1.0f, 0.5f}), 2) << "the first of two at equal distance";
  // No longer queued, the present at the very point asked for counts again and wins with distance
  // 0.
  queued.queued = 0;
  EXPECT_EQ(nearest_present({1.0f, 0.5f}), 1);
}

TEST_F(Pickup, DeliveryCountsPresentsGivesChargesAndPaysMoneyFromTheFourthWave) {
  bonus_money = 50;
  for (bonus& b : bonuses) b.charges = 0;
  presents_left = 2;
  presents_collected = 0;
  click& gift = make({1.0f, 0.5f}, true);
  collect_bonus(gift);
  EXPECT_EQ(presents_left, 3);
  EXPECT_EQ(presents_collected, 1);

  click& b = make({1.0f, 0.5f});
  // Kind 2 comes twice to show that charges add up instead of being set to 1.
  for (int32_t kind : {0, 1, 2, 3, 2}) {
    b.type = kind;
    collect_bonus(b);
  }
  EXPECT_EQ(bonuses[0].charges, 1);
  EXPECT_EQ(bonuses[2].charges, 2);
  EXPECT_EQ(bonuses[3].charges, 1);

  struct money_case {
    uint8_t waves;
    int32_t wave;
    int32_t paid;
  };
  // Money is paid when `wave_mode` is 0, whatever the wave, or else from `wave_index` 3 on, which
  // is the fourth wave.
  const money_case cases[] = {{1, 0, 0}, {1, 2, 0}, {1, 3, 50}, {0, 0, 50}, {0, 2, 50}};
  b.type = bonus_present;
  for (const money_case& c : cases) {
    wave_mode = c.waves;
    wave_index = c.wave;
    player_money = 100;
    collect_bonus(b);
    EXPECT_EQ(player_money, 100 + c.paid) << "waves " << int(c.waves) << ", wave " << c.wave;
  }
  EXPECT_EQ(bonuses[4].charges, 0) << "money is never a charge";
  // The last case left `wave_mode` at 0, so this delivery pays. Adding 50 with only 10 to spare
  // would overflow, and the sum must stop at INT32_MAX.
  player_money = INT32_MAX - 10;
  collect_bonus(b);
  EXPECT_EQ(player_money, INT32_MAX);
}

// Adds a device that records draws. gtest calls only the most derived SetUp and TearDown, so both
// pass on to the base by hand, and the device is unset before `dev` is destroyed.
struct PickupDraw : Pickup {
  platform::null_device dev;

  void SetUp() override {
    Pickup::SetUp();
    platform::set_current_device(&dev);
    // Handles run from 1 in list order, so a recorded texture number names its sheet: 1 to 5 for
    // bonus types 0 to 4, 6 for the present and 7 for the tick.
    int id = 1;
    for (const char* name :
         {"bonus0anim", "bonus1anim", "bonus2anim", "bonus3anim", "bonus4anim", "present_anim", "is_ok"})
      texture_registry[name].handle = id++;
  }
  void TearDown() override {
    clear_registries();
    platform::set_current_device(nullptr);
    Pickup::TearDown();
  }
};

TEST_F(PickupDraw, EachKindItsSheetAndBoxAndATickWhenMarked) {
  struct look {
    int32_t type;
    platform::texture_id sheet;
    int columns;
    float left, top, size;
  };
  // Left and top are distances from the pickup's point to the box corner. Type 2 is off centre: it
  // reaches 0.055 to the left but only 0.025 to the right.
  const look looks[] = {
      {0, 1, 8, 0.03f, 0.03f, 0.06f},  {1, 2, 8, 0.035f, 0.035f, 0.07f}, {2, 3, 6, 0.055f, 0.04f, 0.08f},
      {3, 4, 8, 0.035f, 0.035f, 0.07f}, {4, 5, 6, 0.03f, 0.03f, 0.06f},  {present_type, 6, 6, 0.03f, 0.03f, 0.06f},
  };
  for (const look& l : looks) {
    click c({1.0f, 0.5f}, l.type == present_type);
    c.type = l.type;
    // Moved after the pickup is built, so its 640 ms animation stands at one half: column 4 of 8
    // or 3 of 6, both u = 0.5. The clock is put back at the end of the round.
    game_clock += 320;  // half way through the sheet
    dev.forget();
    c.draw(1);
    auto d = dev.draws();
    ASSERT_EQ(d.size(), 1u) << l.type;
    EXPECT_EQ(d[0].texture, l.sheet) << l.type;
    EXPECT_NEAR(d[0].v[0].x, 1.0f - l.left, 1e-6) << l.type;
    EXPECT_NEAR(d[0].v[0].y, 0.5f - l.top, 1e-6) << l.type;
    EXPECT_NEAR(d[0].v[3].x - d[0].v[0].x, l.size, 1e-6) << l.type;
    EXPECT_FLOAT_EQ(d[0].v[0].u, float(l.columns / 2) / float(l.columns)) << l.type;
    EXPECT_EQ(d[0].v[0].colour, 0xFFFFFFFFu);
    game_clock -= 320;
  }

  click c({1.0f, 0.5f}, true);
  c.picked = 1;
  dev.forget();
  c.draw(0);
  auto d = dev.draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1].texture, 7u) << "the tick";
  EXPECT_NEAR(d[1].v[0].x, 1.0f, 1e-6);
  EXPECT_NEAR(d[1].v[3].y, 0.53f, 1e-6);
  // With argument 0 the pickup and its tick both get 100 in the top colour byte, where `draw(1)`
  // above gave 255.
  for (const auto& call : d) EXPECT_EQ(call.v[0].colour >> 24, 100u);

  c.hidden = 1;
  dev.forget();
  c.draw(1);
  EXPECT_TRUE(dev.draws().empty()) << "taken by the elf: off the ground";
}

}  // namespace
