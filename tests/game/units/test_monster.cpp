/*
 * Follows monsters from creation through walking, status effects and drawing to the reward for
 * their death. An enemy keeps its position, leg and timers itself, while its life and its freeze,
 * shock, chill and poison counters are in a combat_world record found by entity_id. The tests
 * write to that record, move the clock and let update() act on it; a record that has gone is how a
 * monster learns it was killed. Creating or killing a monster also changes the shared
 * monster_types rows, so the fixture rewrites them before each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "common/timer_boundary.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "platform/null_device.h"
#include "platform/particles/magic.h"

namespace {

// The shipped particle templates (the monsters start "slow" and "poisson_dot").
void load_shipped_effects() {
  // load_effects is run from the assets folder so that it finds the templates there; the old
  // working folder is put back afterwards for everything else that uses relative paths.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(FROSTMARROW_ASSETS);
  load_effects();
  std::filesystem::current_path(here);
}

struct Monster : ::testing::Test {
  platform::null_device dev;

  void SetUp() override {
    platform::set_current_device(&dev);
    game_clock = 100000;
    combat_world.entities.clear();
    combat_world.clear_actions();
    enemy_list.clear();
    slow_factor = 1.0f;
    player_money = 0;
    poisson_damage = 2;
    // The second value is the life growth, the third the life, the fourth the reward growth and
    // the fifth the reward. Both growths are 1, so rows stay unchanged by creation and kills
    // unless a test sets its own.
    for (auto& row : monster_types) row = {0, 1.0f, 50, 1.0f, 10};
  }
  void TearDown() override {
    // The list holds plain owning pointers. They are deleted first, because the destructor frees
    // the combat record and stops the running effects.
    for (enemy* e : enemy_list) delete e;
    enemy_list.clear();
    clear_trash();
    clear_effects();
    clear_registries();
    set_draw_colour(rgba());
    platform::set_current_device(nullptr);
  }

  // A monster walking from (0.5, 0.5) one leg to the right.
  std::unique_ptr<enemy> walker(vec2 to = {0.6f, 0.5f}) {
    auto e = std::make_unique<enemy>(vec2{0.5f, 0.5f}, false);
    e->start_leg(to);
    return e;
  }
  // Valid only while the record exists; not to be called after the record has been removed.
  static hitdata& state(const enemy& e) { return *combat_world.data(e.entity_id); }
  // The clock moves on by `ms`, one update per millisecond.
  static void run(enemy& e, int ms) {
    // Single milliseconds keep timers exact: in one large step a segment or tick would end late,
    // and the next would start from that late moment.
    for (int i = 0; i < ms; ++i) {
      ++game_clock;
      e.update();
    }
  }
};

TEST_F(Monster, SmallKindsShareRowZerosGrowingLifeAndTheBossGrowsRowThree) {
  monster_types[0] = {0, 1.5f, 100, 1.0f, 10};
  monster_types[3] = {3, 1.1f, 1000, 1.0f, 60};
  std::vector<int> lives, kinds;
  // A monster takes the row's life as it stands and then grows the row. The small kinds thus get
  // 100, 150 and 225 from row 0, whatever kind they are, and the boss in between takes 1000 from
  // row 3 without disturbing them.
  for (bool boss : {false, true, false, false}) {
    enemy e({0.5f, 0.5f}, boss);
    lives.push_back(state(e).life);
    kinds.push_back(e.kind);
    EXPECT_EQ(e.max_life, static_cast<float>(state(e).life));
  }
  EXPECT_EQ(lives, (std::vector<int>{100, 1000, 150, 225}));
  EXPECT_EQ(kinds[1], boss_kind);
  EXPECT_EQ(monster_types[0].life, 338);  // ceil(225 x 1.5)
  EXPECT_EQ(monster_types[3].life, 1100);
  for (int k : {kinds[0], kinds[2], kinds[3]}) EXPECT_TRUE(k >= 0 && k <= 2) << k;
}

// A boss draws a kind like any monster before it becomes one: with a fixed
// seed the monster after it gets the kind of the second draw.
TEST_F(Monster, ABossTakesTheKindDrawBeforeItBecomesOne) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    std::rand();  // the boss's
    // Maps a draw to 0, 1 or 2 by its last four digits' range: 2345 gives 2, 5345 % 3000 is also
    // 2345 and gives 2.
    const int32_t next_kind = std::rand() % 3000 / 1000;
    const int after = std::rand();
    // The same seed again, so the constructors meet the sequence just noted. If either took more
    // or fewer than one draw, the third value would not match.
    std::srand(seed);
    enemy boss({0.5f, 0.5f}, true);
    enemy next({0.5f, 0.5f}, false);
    EXPECT_EQ(boss.kind, boss_kind);
    EXPECT_EQ(next.kind, next_kind);
    EXPECT_EQ(std::rand(), after) << "one draw each";
  }
}

TEST_F(Monster, LifeGrowthStopsAtTheLargestInt) {
  // 2000000000 x 1.5 is 3000000000, above the int32 limit of 2147483647. The row must stop at the
  // limit, and stay there at the next creation, not wrap to a negative life.
  monster_types[0] = {0, 1.5f, 2000000000, 1.0f, 10};
  { enemy e({0.5f, 0.5f}, false); }
  EXPECT_EQ(monster_types[0].life, INT32_MAX);
  { enemy e({0.5f, 0.5f}, false); }
  EXPECT_EQ(monster_types[0].life, INT32_MAX);
}

TEST_F(Monster, NewMonsterHasItsRecordAtItsPointAndStandsAtItsLegEnd) {
  enemy e({0.5f, 0.5f}, true);
  const MyEntity* rec = combat_world.find(e.entity_id);
  ASSERT_NE(rec, nullptr);
  EXPECT_FLOAT_EQ(rec->pos[0], 0.5f);
  // The boss's box reaches 0.04 to the left and 0.025 below its point.
  EXPECT_FLOAT_EQ(rec->bbox_min[0], 0.46f);
  EXPECT_FLOAT_EQ(rec->bbox_max[1], 0.525f);
  EXPECT_EQ(rec->bbox_min[2], -1.0f);
  EXPECT_TRUE(e.at_leg_end());
  EXPECT_EQ(e.direction, 6);
  EXPECT_EQ(e.track_timer.delay, 70);
}

TEST_F(Monster, KillPaysItsOwnKindsRowOnceAndGrowsThatRow) {
  monster_types[1] = {1, 1.0f, 50, 1.5f, 12};
  auto e = walker();
  // The kind is random at creation, so it is set by hand to fix which row pays.
  e->kind = 1;
  state(*e).life = 0;
  combat_world.update();  // frees the record
  e->update();
  EXPECT_TRUE(e->dead);
  EXPECT_EQ(player_money, 12);
  // 12 is paid first and the row then grows to 12 x 1.5 = 18. Row 0 supplies the life of small
  // kinds but has no part in their reward.
  EXPECT_EQ(monster_types[1].money, 18);
  EXPECT_EQ(monster_types[0].money, 10);
  e->update();
  e->update();
  EXPECT_EQ(player_money, 12) << "paid once";
  EXPECT_EQ(monster_types[1].money, 18);
}

TEST_F(Monster, RewardSaturatesThePlayersMoney) {
  monster_types[2] = {2, 1.0f, 50, 3.0f, 1000000000};
  player_money = INT32_MAX - 5;
  auto e = walker();
  e->kind = 2;
  // Removing the record directly stands for a kill: update() only sees that it is gone. Both sums
  // overflow here, the player's money and the row's 3000000000, and both must stop at the limit.
  combat_world.remove(e->entity_id);
  e->update();
  EXPECT_EQ(player_money, INT32_MAX);
  EXPECT_EQ(monster_types[2].money, INT32_MAX);
}

TEST_F(Monster, StormKilledMonsterPaysNothingAndStandsStill) {
  auto e = walker();
  // Set while the record still exists, so the later removal finds the monster already dead and
  // pays no reward.
  e->dead = 1;  // the storm's kill: the record is still there
  float x0 = e->x;
  run(*e, 300);
  combat_world.remove(e->entity_id);
  e->update();
  EXPECT_EQ(player_money, 0);
  EXPECT_EQ(e->x, x0);
}

// Freeze and shock read from before the tick: the monster stands through the
// frame of the last tick, its segment timer runs on, and it then jumps to where
// the timer has got to.
TEST_F(Monster, FreezeAndShockStopTheSledWhileItsSegmentTimerRunsOn) {
  struct row {
    bool freeze;
    int ticks;
  };
  for (row r : {row{true, 3}, row{false, 3}, row{true, 30}}) {
    SCOPED_TRACE(::testing::Message() << (r.freeze ? "freeze " : "shock ") << r.ticks);
    auto e = walker();
    (r.freeze ? state(*e).stopped : state(*e).shock) = r.ticks;
    const float x0 = e->x;
    for (int tick = 1; tick <= r.ticks; ++tick) {
      // Ten milliseconds make one status tick, which takes one off the counter.
      run(*e, 10);
      EXPECT_EQ(e->x, x0) << "tick " << tick;
      EXPECT_EQ(e->frozen, r.freeze ? 1 : 0) << "tick " << tick;
      EXPECT_EQ(e->walk_anim.start, game_clock) << "picture held on its first frame";
    }
    EXPECT_EQ(state(*e).stopped + state(*e).shock, 0);
    run(*e, 1);  // the first frame that starts from a counter at 0
    const float share = (e->leg_end.x - e->leg_start.x) / 10.0f;
    // The segment timer ran through the whole halt: three ticks and one frame make 31 ms, thirty
    // ticks 301 ms. If that is less than a segment, the monster jumps to the matching part of the
    // first share; otherwise only one segment ends.
    const float waited = static_cast<float>(10 * r.ticks + 1);
    if (waited < e->base_segment_ms) {
      EXPECT_NEAR(e->x, x0 + share * waited / e->base_segment_ms, 1e-6);
    } else {
      EXPECT_EQ(e->segment, 1);
      EXPECT_NEAR(e->x, x0 + share, 1e-6) << "no further than the end of the first share";
    }
    EXPECT_EQ(e->frozen, r.freeze ? 1 : 0) << "until the first tick that finds the counter at 0";
    // The flag is renewed only on ticks, so the remaining nine milliseconds are needed to complete
    // the one that clears it.
    run(*e, 9);
    EXPECT_EQ(e->frozen, 0);
  }
}

TEST_F(Monster, ColdingSetsTheSpeedFactorAfterItsTickAndTheBonusHoldsItAtTheTop) {
  auto e = walker();
  state(*e).colding = 100;
  run(*e, 10);
  // The counter drops to 99 first and the factor is then 1 + 99 / 100; the next tick makes it
  // 1.98.
  EXPECT_FLOAT_EQ(e->speed_factor, 1.99f);
  EXPECT_EQ(state(*e).colding, 99);
  run(*e, 10);
  EXPECT_FLOAT_EQ(e->speed_factor, 1.98f);

  slow_factor = 2.0f;
  run(*e, 50);
  EXPECT_EQ(state(*e).colding, 99) << "forced back to 100 every frame, ticked once";
  EXPECT_FLOAT_EQ(e->speed_factor, 1.99f);

  // The first segment of a leg takes the bonus; later segments only the colding.
  e->start_leg({0.7f, 0.5f});
  // The bonus keeps the counter at 99 after each tick, so the factor stays at 1.99 and the later
  // segment can be compared with the same number, now without the doubling.
  EXPECT_EQ(e->segment_timer.duration, static_cast<int>(1.99f * e->base_segment_ms * 2.0f));
  while (e->segment == 0) run(*e, 1);
  EXPECT_EQ(e->segment_timer.duration, static_cast<int>(1.99f * e->base_segment_ms));
}

TEST_F(Monster, SledWalksItsLegInTenTimedSegmentsAndEndsOnTheLegEnd) {
  auto e = walker({0.6f, 0.4f});
  EXPECT_EQ(e->direction, 5);
  // Based on the monster's own segment time, since that depends on the kind drawn at creation.
  const int leg_ms = static_cast<int>(e->base_segment_ms) * 10;
  run(*e, leg_ms / 2);
  EXPECT_NEAR(e->x, 0.55f, 2e-3);
  EXPECT_NEAR(e->y, 0.45f, 2e-3);
  EXPECT_FALSE(e->at_leg_end());
  run(*e, leg_ms / 2 + 10);  // each segment may start up to a millisecond late
  // Segments count from 0, so 9 is the tenth and last.
  EXPECT_EQ(e->segment, 9);
  EXPECT_TRUE(e->at_leg_end());
  run(*e, 200);
  EXPECT_TRUE(e->at_leg_end()) << "waits there for the next leg";
  const MyEntity* rec = combat_world.find(e->entity_id);
  EXPECT_NEAR(rec->pos[0], e->x, 2e-4);
}

TEST_F(Monster, LeavesSledTracksAtItsKindsPeriodTheBossAfterAFurtherPause) {
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "small kind");
    clear_trash();
    auto e = std::make_unique<enemy>(vec2{0.5f, 0.5f}, boss);
    const int period[] = {250, 400, 600, 900};
    // The first mark comes after the plain period; only those that follow add the boss's 70 ms
    // pause. The boss's marks fall near 900, 1870, 2840 and 3810 ms, so 4000 ms is enough for the
    // three required.
    const int gap = period[e->kind] + (boss ? 70 : 0);
    e->start_leg({0.5f, 0.8f});
    std::vector<int> at;
    for (int ms = 1; ms <= 4000; ++ms) {
      ++game_clock;
      const std::size_t before = trash_list.size();
      e->update();
      if (trash_list.size() > before) at.push_back(ms);
    }
    ASSERT_GE(at.size(), 3u);
    // A timer acts once past 99 % of its period, so 250 ms may end at 248. The tolerance is that
    // one percent plus a whole millisecond.
    EXPECT_NEAR(at[0], period[e->kind], period[e->kind] * 0.01 + 1);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], gap, gap * 0.01 + 1);
    const auto* track = dynamic_cast<const CTrace*>(trash_list.back().get());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->kind, e->kind);
    EXPECT_EQ(track->direction, 0) << "facing down the leg";
  }
}

// A track mark after 396 of 400 ms, the next segment after 99999 of 100000;
// neither at that frame.
TEST_F(Monster, TrackAndSegmentTimersActOnlyPastTheirBoundary) {
  std::unique_ptr<enemy> e;
  testing_support::expect_acts_only_past({
      {"the track", 396, [&] {
         e = walker();
         e->track_timer.set(400, false);
       }, [&] {
         const std::size_t before = trash_list.size();
         e->update();
         return trash_list.size() > before;
       }},
      {"the segment", 99999, [&] {
         e = walker();
         e->segment_timer.duration = 100000;
         // Puts the next track far out of reach, so that only the segment is due after the long
         // jump.
         e->track_timer.set(1 << 30, false);
       }, [&] {
         e->update();
         return e->segment == 1;
       }},
  });
}

TEST_F(Monster, PoisonTakesItsDamageEveryHalfSecondAndItsEffectFollowsTheCounter) {
  load_shipped_effects();
  poisson_damage = 7;
  auto e = walker();
  // The counter is in half-second hits: two of them at 7 each take the life from 50 to 43 and then
  // 36.
  state(*e).poisson = 2;
  run(*e, 10);
  EXPECT_NE(e->poison_effect, 0) << "started at the first tick";
  EXPECT_EQ(state(*e).life, 50);
  run(*e, 490);
  EXPECT_EQ(state(*e).life, 43);
  EXPECT_EQ(state(*e).poisson, 1);
  run(*e, 500);
  EXPECT_EQ(state(*e).life, 36);
  EXPECT_EQ(state(*e).poisson, 0);
  // Kept before the monster zeroes its own copy, so that the live list can be searched for the
  // effect afterwards.
  const int32_t handle = e->poison_effect;
  run(*e, 10);
  EXPECT_EQ(e->poison_effect, 0) << "stopped at the first tick after it ran out";
  for (const auto& r : live_effects) EXPECT_NE(r.handle, handle);
}

TEST_F(Monster, DestructorFreesTheRecordAndStopsTheEffects) {
  load_shipped_effects();
  auto e = walker();
  state(*e).poisson = 5;
  state(*e).colding = 5;
  run(*e, 10);
  // Both effects must be running first, or the empty list at the end would prove nothing about the
  // destructor.
  ASSERT_NE(e->poison_effect, 0);
  ASSERT_NE(e->slow_effect, 0);
  // Copied out because the monster no longer exists when the record is looked up.
  const uint32_t id = e->entity_id;
  e.reset();
  EXPECT_EQ(combat_world.exists(id), 0u);
  EXPECT_TRUE(live_effects.empty());
}

TEST(MonsterLegs, DirectionComesFromTheSignsOfTheTruncatedThousandths) {
  struct row {
    float dx, dy;
    int32_t direction;
  };
  // Each difference is multiplied by 1000 and cut to a whole number before its sign is taken.
  // 0.0009 becomes 0, so {0.0009, 0.05} counts as straight down; with both at 0 the direction is 0
  // as well.
  const row rows[] = {
      {0.1f, 0.1f, 7},    {0.0f, 0.1f, 0},       {-0.1f, 0.1f, 1},     {-0.1f, 0.0f, 2},
      {-0.1f, -0.1f, 3},  {0.0f, -0.1f, 4},      {0.1f, -0.1f, 5},     {0.1f, 0.0f, 6},
      {0.0f, 0.0f, 0},    {0.0009f, 0.05f, 0},   {-0.0009f, -0.05f, 4}, {0.05f, 0.0009f, 6},
      {-0.05f, -0.0005f, 2}, {0.0009f, -0.0009f, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.dx << ", " << r.dy);
    // This test has no fixture, so it sets the clock and empties the world itself.
    game_clock = 1000;
    combat_world.entities.clear();
    enemy e({1.0f, 0.75f}, false);
    e.start_leg({1.0f + r.dx, 0.75f + r.dy});
    EXPECT_EQ(e.direction, r.direction);
    EXPECT_EQ(leg_direction(r.dx, r.dy), r.direction);
  }
}

TEST_F(Monster, NearestFreeMonsterSkipsDeadAndCarryingOnesAndKeepsTheFirstOnATie) {
  EXPECT_EQ(nearest_free_enemy({1.0f, 1.0f}), -1) << "no monsters";
  // The list owns these monsters and TearDown deletes them. The results below are indices into it,
  // the dead and the carrying one holding 0 and 1.
  auto add = [](float x, float y) {
    enemy_list.push_back(new enemy({x, y}, false));
    return enemy_list.back();
  };
  add(1.0f, 1.1f)->dead = 1;
  add(1.0f, 1.05f)->carrying = 1;
  EXPECT_EQ(nearest_free_enemy({1.0f, 1.0f}), -1) << "only dead or carrying monsters";
  add(1.0f, 1.1f);   // iso distance 0.1 x 1.23
  add(1.12f, 1.0f);  // 0.12: nearer on the map
  add(0.88f, 1.0f);  // as near: the first keeps it
  EXPECT_EQ(nearest_free_enemy({1.0f, 1.0f}), 3);
  // The limit of 9999 is on the squared distance. This monster is 99 off on each axis, with y
  // stretched by 1.23: about 157 away, but about 24600 squared.
  add(100.0f, 100.0f);
  for (std::size_t i = 0; i + 1 < enemy_list.size(); ++i) enemy_list[i]->dead = 1;
  EXPECT_EQ(nearest_free_enemy({1.0f, 1.0f}), -1) << "beyond the starting best of 9999";
}

// Drawing on the null device, every picture told apart by its texture.
struct MonsterDraw : Monster {
  // Looks a sprite name up by texture, so expectations can be written as names in drawing order.
  std::map<platform::texture_id, std::string> names;

  void SetUp() override {
    Monster::SetUp();
    static const uint8_t px[4] = {255, 255, 255, 255};
    for (const char* n : {"dot", "enemy_sh", "char0", "char1", "char2", "char3", "char0_a", "char1_a",
                          "char2_a", "char3_a", "term0", "term1", "kristall"}) {
      auto id = dev.create_texture(1, 1, px);
      texture_registry[n].handle = id;
      names[id] = n;
    }
    mouse_px = -1000;  // nowhere near a monster
    mouse_py = -1000;
    client_width = 1024;
    client_height = 768;
  }
  struct quad {
    std::string name;
    float x, y, w, h, v0, v1;
    uint32_t colour;
  };
  std::vector<quad> drawn(enemy& e, int pass = 1) {
    dev.forget();
    e.draw(pass);
    std::vector<quad> out;
    for (const auto& d : dev.draws())
      out.push_back({names[d.texture], d.v[0].x, d.v[0].y, d.v[3].x - d.v[0].x, d.v[3].y - d.v[0].y,
                     d.v[0].v, d.v[3].v, d.v[0].colour});
    // The quads stay in drawing order, so an earlier one lies beneath a later one.
    return out;
  }
  static std::vector<std::string> names_of(const std::vector<quad>& q) {
    std::vector<std::string> n;
    for (const auto& d : q) n.push_back(d.name);
    return n;
  }
};

TEST_F(MonsterDraw, GaugeShowsTheLifeLeftAndIsHeldInsideItsFrame) {
  auto e = walker();
  e->kind = 0;
  struct row {
    int life;
    float fill;
  };
  // The first life is 50. 25 fills half: a bar 0.025 high that starts 0.025 lower and uses the
  // lower half of its picture. 200 and -30 would give 4 and -0.6, and are held at 1 and 0.
  for (row r : {row{50, 1.0f}, row{25, 0.5f}, row{200, 1.0f}, row{-30, 0.0f}}) {
    SCOPED_TRACE(r.life);
    state(*e).life = r.life;
    auto q = drawn(*e);
    ASSERT_EQ(names_of(q), (std::vector<std::string>{"enemy_sh", "char0", "term1", "term0"}));
    const float top = e->hitbox[1] - 0.03f;
    EXPECT_NEAR(q[2].h, 0.05f * r.fill, 1e-6);
    EXPECT_NEAR(q[2].y, top + 0.05f * (1 - r.fill), 1e-6) << "empties from the top";
    EXPECT_NEAR(q[2].v0, 1 - r.fill, 1e-6);
    EXPECT_NEAR(q[2].v1, 1.0f, 1e-6);
    EXPECT_NEAR(q[3].y, top, 1e-6);
    EXPECT_NEAR(q[3].x, e->x + 0.03f, 1e-6);
  }
}

TEST_F(MonsterDraw, NoGaugeWithoutARecordOrWithoutAFirstLife) {
  auto e = walker();
  // The gauge divides by the first life, so 0 must leave it out. The two quads left are the shadow
  // and the body.
  e->max_life = 0;
  EXPECT_EQ(names_of(drawn(*e)).size(), 2u) << "a first life of 0 draws no gauge";
  e->max_life = 50;
  combat_world.remove(e->entity_id);
  e->update();  // becomes dead in this frame
  EXPECT_EQ(names_of(drawn(*e)).size(), 2u) << "the frame it becomes dead";
}

TEST_F(MonsterDraw, FrozenShowsTheCrystalMarkedTheDotAndTheMouseTheBrightColour) {
  auto e = walker();
  e->kind = 2;
  e->marked = 1;
  state(*e).stopped = 2;
  // One tick is needed to set the frozen flag, and it leaves the counter at 1, so the monster is
  // still frozen when drawn.
  run(*e, 10);
  auto q = drawn(*e, 0);
  ASSERT_EQ(names_of(q),
            (std::vector<std::string>{"dot", "enemy_sh", "char2", "term1", "term0", "kristall"}));
  EXPECT_EQ(q[0].colour, rgba(200, 200, 200, 100).argb());
  EXPECT_EQ(q[1].colour, rgba().argb()) << "the bigger kinds' shadow is opaque white";
  EXPECT_EQ(q[5].colour, rgba(255, 255, 255, 150).argb());
  EXPECT_NEAR(q[5].x, e->hitbox[0] - 0.03f, 1e-6);
  EXPECT_NEAR(q[5].y, e->y - 0.15f, 1e-6);

  // The pointer over the monster: full white, and the frame shows the dot cursor.
  mouse_px = e->x / 2.0f * client_width;
  // The reverse of the pointer's mapping: the scene is 2 wide and 1.5 high, so x 0.5 becomes pixel
  // 256 of 1024. The 0.02 upwards keeps the pointer well inside the hit box.
  mouse_py = (e->y - 0.02f) / 1.5f * client_height;
  // Cleared first, to show that the draw itself sets it.
  cursor_on_enemy = 0;
  q = drawn(*e, 1);
  EXPECT_EQ(q[2].colour, rgba(255, 255, 255, 255).argb());
  EXPECT_EQ(cursor_on_enemy, 1);

  e->carrying = 1;
  EXPECT_EQ(drawn(*e)[2].name, "char2_a");
}

}  // namespace

namespace {

// The box a monster is hit and pointed at in, per kind, about its position:
// made at its creation and moved with it.
TEST_F(Monster, EachKindHasItsOwnHitBox) {
  struct row {
    int32_t kind;
    float left, top, right, bottom;  // offsets from the position
  };
  const row rows[] = {{0, -0.03f, -0.08f, 0.03f, 0.015f},
                      {1, -0.03f, -0.07f, 0.03f, 0.025f},
                      {2, -0.03f, -0.09f, 0.03f, 0.03f}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind);
    std::unique_ptr<enemy> e;
    // The box is made with the kind drawn at creation, so setting the kind afterwards would not
    // test it. Seeds are tried until one yields the kind wanted.
    for (unsigned seed = 1; seed < 100 && !e; ++seed) {
      std::srand(seed);
      auto made = std::make_unique<enemy>(vec2{0.5f, 0.5f}, false);
      if (made->kind == r.kind) e = std::move(made);
    }
    ASSERT_TRUE(e);
    const float made_at[6] = {0.5f + r.left, 0.5f + r.top, -1, 0.5f + r.right, 0.5f + r.bottom, 1};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(e->hitbox[i], made_at[i], 1e-6f) << "at creation, corner value " << i;
    e->start_leg({0.7f, 0.5f});
    run(*e, 499);
    const float x = e->x, y = e->y;  // the box is made about where an update finds it
    // The last millisecond runs separately because update() makes the box before it moves the
    // monster, so the box matches the position noted just before.
    run(*e, 1);
    ASSERT_GT(x, 0.55f) << "it moved";
    const float moved[6] = {x + r.left, y + r.top, -1, x + r.right, y + r.bottom, 1};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(e->hitbox[i], moved[i], 1e-6f) << "moved, corner value " << i;
  }
}

// The slow effect starts with the chill, rides along with the monster and
// stops when the chill has run out.
TEST_F(Monster, TheSlowEffectFollowsItsMonsterAndStopsWithTheChill) {
  load_shipped_effects();
  auto e = walker({0.8f, 0.6f});
  state(*e).colding = 60;  // one less every 10 ms tick
  run(*e, 10);
  ASSERT_NE(e->slow_effect, 0) << "started at the first tick";
  const int32_t handle = e->slow_effect;
  // The three rounds and the first tick take 460 ms of the chill's 600, so the effect must still
  // be the same one, moved and not restarted.
  for (int step = 0; step < 3; ++step) {
    run(*e, 150);
    ASSERT_EQ(e->slow_effect, handle);
    float ex = 0, ey = 0;
    // Emitter positions are in units of 512 to one scene unit.
    Magic_GetEmitterPosition(handle, &ex, &ey);
    EXPECT_NEAR(ex, e->x * 512.0f, 0.01f) << "after " << (step + 1) * 150 << " ms";
    EXPECT_NEAR(ey, e->y * 512.0f, 0.01f) << "after " << (step + 1) * 150 << " ms";
  }
  EXPECT_GT(e->x, 0.51f) << "it moved meanwhile";
  ASSERT_TRUE([&] {
    // Bounded at 2000 ms, so that a counter that never falls fails the test and does not hang it.
    for (int ms = 0; ms < 2000 && state(*e).colding > 0; ++ms) run(*e, 1);
    return state(*e).colding == 0;
  }());
  // Two ticks, since the effect is stopped only by a tick that finds the counter already at 0.
  run(*e, 20);
  EXPECT_EQ(e->slow_effect, 0);
  for (const auto& r : live_effects) EXPECT_NE(r.handle, handle) << "stopped";
}

}  // namespace
