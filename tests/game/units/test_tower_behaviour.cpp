// What a working tower does each frame: targeting and range, turning, the
// emitters, and the shots of each family.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "common/sound_check.h"
#include "game/combat/shots.h"
#include "platform/particles/magic.h"
#include "game/units/tower.h"
#include "tower_fixture.h"

namespace {

struct TowerBehaviour : tower_fixture::Towers {
  // A tower at (1, 0.75) of that type with its row's range set, its pause,
  // its emitter period and its turning tick over.
  tower& ready(int32_t type, float range = 0.25f) {
    row(type).radius = range;
    tower& t = tower_of(type, {1.0f, 0.75f});
    game_clock += 500;
    return t;
  }
  // A turn tick due now, and nothing else.
  static void turn_due(tower& t) {
    t.turn_timer.start = game_clock - t.turn_timer.duration;
    t.fire_timer.restart();
    t.effect_timer.restart();
  }
  template <class Shot>
  static std::vector<Shot*> shots() {
    std::vector<Shot*> out;
    for (auto* a : combat_world.actions)
      if (auto* s = dynamic_cast<Shot*>(a)) out.push_back(s);
    return out;
  }
  static std::size_t shot_count() { return combat_world.actions.size(); }
  static float heading(vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }
};

TEST_F(TowerBehaviour, WithoutMonstersOnlyTheDamageFollowsTheBonus) {
  tower& t = ready(111);
  damage_multiplier = 2;
  game_clock += 1000;
  int32_t fire_start = t.fire_timer.start;
  t.update();
  EXPECT_EQ(t.shot.damage, 2 * row(111).damage);
  EXPECT_EQ(t.target_id, 0u);
  EXPECT_EQ(t.dir, 1);
  EXPECT_EQ(t.fire_timer.start, fire_start);
  EXPECT_EQ(shot_count(), 0u);
}

TEST_F(TowerBehaviour, BuildingSitesAndTowersUnderWorkDoNothing) {
  monster_at(1.1f, 0.75f);
  tower& site = make_tower({1.0f, 0.75f});
  site.update();
  tower& busy = ready(1);
  busy.active = 0;
  damage_multiplier = 2;
  busy.update();
  EXPECT_EQ(busy.shot.damage, row(1).damage);
  EXPECT_EQ(busy.target_id, 0u);
  EXPECT_EQ(site.target_id, 0u);
  EXPECT_EQ(shot_count(), 0u);
}

TEST_F(TowerBehaviour, TheRangeIsKeptAtExactlyTheRadiusAndLostJustBeyond) {
  struct row {
    const char* what;
    float mx, my;
    bool in_range;
  };
  // Radius 0.25 from (1, 0.75); the range is measured on the map, 1.23 times
  // taller than the plain distance vertically.
  for (row r : {row{"exactly the radius", 1.25f, 0.75f, true},
                row{"just beyond", 1.2501f, 0.75f, false},
                row{"below, plainly inside, on the map beyond", 1.0f, 0.97f, false},
                row{"below, inside on the map", 1.0f, 0.95f, true}}) {
    SCOPED_TRACE(r.what);
    combat_world.entities.clear();
    combat_world.clear_actions();
    uint32_t id = monster_at(r.mx, r.my);
    tower& t = ready(1);
    int32_t fire_start = t.fire_timer.start;
    t.update();
    EXPECT_EQ(t.target_id, r.in_range ? id : 0u) << "out of range, nothing else is in range";
    EXPECT_EQ(shot_count(), r.in_range ? 1u : 0u);
    EXPECT_EQ(t.fire_timer.start != fire_start, r.in_range);
  }
}

// A monster just below the tower is plainly nearest yet out of range; the
// tower must not keep picking it while another stands in range.
TEST_F(TowerBehaviour, OutOfRangeTheNextTargetIsTheNearestInRange) {
  struct row {
    const char* what;
    std::vector<vec2> monsters;
    int chosen;  // the player's pick, -1 for none
    int target;  // after the frames, -1 for none
    bool fires;
  };
  // Radius 0.22 from (1, 0.75). Straight below at 0.18 lies 0.221 away on
  // the map; to the side at 0.20 it is plainly farther but in range.
  const vec2 below{1.0f, 0.93f}, side{1.2f, 0.75f}, far_side{1.3f, 0.75f};
  for (const row& r : {row{"below out of range, the side in range", {below, side}, -1, 1, true},
                       row{"the side first in the list", {side, below}, -1, 0, true},
                       row{"alone out of range", {below}, -1, -1, false},
                       row{"two out of range", {below, far_side}, -1, -1, false},
                       row{"the player's pick in range is kept", {side, {1.1f, 0.75f}}, 0, 0, true},
                       row{"the player's pick out of range goes", {far_side, side}, 0, 1, true}}) {
    SCOPED_TRACE(r.what);
    combat_world.entities.clear();
    combat_world.clear_actions();
    std::vector<uint32_t> ids;
    for (vec2 m : r.monsters) ids.push_back(monster_at(m.x, m.y));
    tower& t = ready(1, 0.22f);
    if (r.chosen >= 0) t.target_id = ids[r.chosen];
    // A frame that finds its target out of range fires nothing; the next one
    // fires at the new target.
    t.update();
    t.update();
    EXPECT_EQ(t.target_id, r.target < 0 ? 0u : ids[r.target]);
    auto balls = shots<BulletSnowBall<MyEntity>>();
    ASSERT_EQ(balls.size(), r.fires ? 1u : 0u);
    if (!r.fires) continue;
    const vec2 aim = vec2::sub(r.monsters[r.target], {1.0f, 0.68f});
    EXPECT_NEAR(heading(vec2::sub(balls[0]->end, balls[0]->start)), heading(aim), 0.01f) << "thrown at the target";
  }
}

TEST_F(TowerBehaviour, TheNearestIsByPlainDistanceAndAChosenTargetIsKept) {
  // Plainly nearer but farther on the map.
  uint32_t below = monster_at(1.0f, 0.95f);
  uint32_t right = monster_at(1.21f, 0.75f);
  tower& t = ready(1, 0.3f);
  t.update();
  EXPECT_EQ(t.target_id, below);

  // A target chosen by the player stays while it lives and is in range.
  t.target_id = right;
  t.update();
  EXPECT_EQ(t.target_id, right);
  combat_world.remove(right);
  t.update();
  EXPECT_EQ(t.target_id, below);
}

TEST_F(TowerBehaviour, FacingFollowsTheQuadrantAndTheNearAxisThresholds) {
  struct row {
    float dx, dy;
    int32_t wanted;
  };
  // Unit offsets near an axis: 0.967 is about 14.7 degrees off it.
  for (row r : {row{0.0f, 0.2f, 0}, row{0.2f, 0.2f, 7}, row{0.2f, -0.2f, 5}, row{-0.2f, 0.2f, 1},
                row{-0.2f, -0.2f, 3}, row{0.0f, -0.2f, 4}, row{0.2f, 0.0f, 6}, row{-0.2f, 0.0f, 2},
                row{0.05f, 0.2f, 0},     // ny 0.970
                row{0.054f, 0.2f, 7},    // ny 0.965
                row{0.2f, -0.05f, 6},    // nx 0.970
                row{-0.2f, -0.054f, 3},  // nx -0.965
                row{-0.05f, -0.2f, 4}}) {
    SCOPED_TRACE(testing::Message() << r.dx << ", " << r.dy);
    combat_world.entities.clear();
    monster_at(1.0f + r.dx, 0.75f + r.dy);
    tower& t = ready(113, 1.0f);
    turn_due(t);
    t.update();
    EXPECT_EQ(t.wanted_dir, r.wanted);
  }
}

TEST_F(TowerBehaviour, TurningGoesOneNotchTheShortWayAcrossTheWrap) {
  struct row {
    int32_t dir;
    float dx, dy;  // toward the monster
    int32_t after;
  };
  const row rows[] = {
      {7, 0.0f, 0.2f, 0},    // wanted 0: across the wrap
      {0, 0.2f, 0.2f, 7},    // wanted 7: back across it
      {6, 0.0f, 0.2f, 7},    // wanted 0 the short way up
      {2, 0.0f, 0.2f, 1},    // and down
      {1, -0.2f, 0.0f, 2},   // wanted 2
      {1, 0.2f, -0.2f, 1},   // wanted 5: exactly opposite, no turn
      {4, 0.0f, -0.2f, 4},   // already facing
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "dir " << r.dir << " toward " << r.dx << ", " << r.dy);
    combat_world.entities.clear();
    monster_at(1.0f + r.dx, 0.75f + r.dy);
    tower& t = ready(113, 1.0f);
    t.dir = r.dir;
    turn_due(t);
    t.update();
    EXPECT_EQ(t.dir, r.after);
    t.update();  // the tick restarted: no second notch in the same moment
    EXPECT_EQ(t.dir, r.after);
  }
}

TEST_F(TowerBehaviour, TowersThatMustFaceLoseTheirShotWhileFacingAway) {
  for (int32_t type : {113, 122, 133, 112, 1120}) {
    SCOPED_TRACE(type);
    combat_world.entities.clear();
    combat_world.clear_actions();
    monster_at(1.1f, 0.65f);  // up-right: wanted 5
    tower& t = ready(type, 1.0f);
    t.dir = 1;
    for (int frame = 0; frame < 3; ++frame) {
      int32_t fire_start = t.fire_timer.start;
      game_clock += 600;  // turn and fire due every frame
      t.update();
      EXPECT_EQ(t.dir, 1) << "opposite: it never turns";
      EXPECT_EQ(t.wanted_dir, 5);
      EXPECT_NE(t.fire_timer.start, fire_start) << "the pause starts again all the same";
    }
    EXPECT_EQ(shot_count(), 0u);

    t.dir = 5;
    game_clock += 600;
    t.update();
    EXPECT_EQ(shot_count(), 1u) << "facing, it fires";
  }
}

TEST_F(TowerBehaviour, TheDoubleThrowerFiresTwoBallsWhileFacingAwayThenFaces) {
  monster_at(1.1f, 0.65f);
  tower& t = ready(12);
  t.dir = 1;
  t.update();
  auto balls = shots<BulletSnowBall<MyEntity>>();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(t.dir, 5);
  // Aimed at the target offset turned 7.5 degrees either way about the base.
  const vec2 base(1.0f, 0.75f), launch(1.0f, 0.68f);
  const float a = 7.5f * 3.14159265f / 180.0f;
  const vec2 offset(0.1f, -0.1f);
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -a : a;
    vec2 aim(base.x + offset.x * std::cos(s) - offset.y * std::sin(s),
             base.y + offset.x * std::sin(s) + offset.y * std::cos(s));
    EXPECT_NEAR(heading(vec2::sub(balls[i]->end, balls[i]->start)), heading(vec2::sub(aim, launch)), 1e-3);
    EXPECT_NEAR(balls[i]->start.x, launch.x, 1e-6);
    EXPECT_NEAR(balls[i]->start.y, launch.y, 1e-6);
    EXPECT_FLOAT_EQ(balls[i]->range, 0.25f);
  }
}

TEST_F(TowerBehaviour, TheTripleThrowerFansThreeBallsAboutTheTarget) {
  monster_at(1.0f, 0.95f);  // straight below: wanted 0
  tower& t = ready(1310, 0.3f);
  t.dir = 4;
  t.update();
  auto balls = shots<BulletSnowBall<MyEntity>>();
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(t.dir, 0);
  // The aims lie 10 degrees apart about the base; seen from the launch point
  // the middle one points at the target.
  EXPECT_NEAR(heading(vec2::sub(balls[1]->end, balls[1]->start)), 90.0f, 1e-3);
  EXPECT_LT(heading(vec2::sub(balls[0]->end, balls[0]->start)), 90.0f);
  EXPECT_GT(heading(vec2::sub(balls[2]->end, balls[2]->start)), 90.0f);
}

TEST_F(TowerBehaviour, TowerUpDoublesOnlyTheShotsFiredWhileItActs) {
  monster_at(1.1f, 0.75f);
  tower& t = ready(11);
  damage_multiplier = 2;
  t.update();
  damage_multiplier = 1;
  game_clock += 600;
  t.update();
  auto balls = shots<BulletSnowBall<MyEntity>>();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[0]->payload.damage, 2 * row(11).damage) << "a flying ball keeps its payload";
  EXPECT_EQ(balls[1]->payload.damage, row(11).damage);
  EXPECT_EQ(balls[1]->payload.poisson, 2);
  EXPECT_EQ(balls[1]->payload.colding, 1);
  EXPECT_EQ(balls[1]->payload.stopped, 3);
  EXPECT_EQ(balls[1]->payload.shock, 4);
}

TEST_F(TowerBehaviour, AHugeDamageDoubledIsHeldAtTheLargestInt) {
  row(1).damage = 2000000000;
  monster_at(1.1f, 0.75f);
  tower& t = ready(1);
  damage_multiplier = 2;
  t.update();
  EXPECT_EQ(t.shot.damage, INT_MAX);
}

TEST_F(TowerBehaviour, TheLightningBoltSplashesTheDamageWithoutTheTicks) {
  monster_at(1.1f, 0.75f);
  tower& t = ready(1230);
  t.dir = 2;
  t.update();
  auto bolts = shots<BulletLight<MyEntity>>();
  ASSERT_EQ(bolts.size(), 1u);
  const auto& b = *bolts[0];
  EXPECT_NEAR(b.start.y, 0.65f, 1e-6);
  EXPECT_FLOAT_EQ(b.target.x, 1.1f);
  EXPECT_EQ(b.hit_payload.stopped, 3);
  EXPECT_EQ(b.splash_payload.damage, row(1230).damage);
  EXPECT_EQ(b.splash_payload.poisson + b.splash_payload.colding + b.splash_payload.stopped +
                b.splash_payload.shock,
            0);
  EXPECT_EQ(b.life.duration, 400);
  EXPECT_FLOAT_EQ(b.splash_scale, 1.5f);
  EXPECT_EQ(t.dir, 6) << "faces the target after the bolt";
}

TEST_F(TowerBehaviour, TheNoiseBurstIsCentredOnTheTowerAndDoesNotTurnIt) {
  monster_at(1.1f, 0.75f);
  tower& t = ready(132);
  t.dir = 2;
  t.update();
  auto bursts = shots<BulletNoiseSplash<MyEntity>>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FLOAT_EQ(bursts[0]->centre.x, 1.0f);
  EXPECT_FLOAT_EQ(bursts[0]->centre.y, 0.75f);
  EXPECT_FLOAT_EQ(bursts[0]->radius, 0.25f);
  EXPECT_EQ(t.dir, 2);
}

TEST_F(TowerBehaviour, RocketsFlyForTheAnimationTimesTheDistance) {
  monster_at(1.0f, 0.95f);  // 0.2 below
  tower& t = ready(1120, 0.3f);
  t.dir = 0;
  t.update();
  auto rockets = shots<BulletRocket<MyEntity>>();
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_EQ(rockets[0]->flight.duration, int32_t(400 * (0.95f - 0.75f)));
  EXPECT_NEAR(rockets[0]->height, 0.25f * 0.2f, 1e-6);
  EXPECT_EQ(rockets[0]->variant, 1);
  EXPECT_NEAR(rockets[0]->start.y, 0.68f, 1e-6);
  EXPECT_EQ(running("rocket_smoke"), 1);

  // A product beyond the int range is held at the largest int.
  combat_world.entities.clear();
  combat_world.clear_actions();
  monster_at(2.5f, 0.75f);  // 1.5 to the right
  t.radius = 2.0f;
  t.dir = t.wanted_dir = 6;
  t.animation = INT_MAX;
  game_clock += 600;
  t.update();
  rockets = shots<BulletRocket<MyEntity>>();
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_EQ(rockets[0]->flight.duration, INT_MAX);
}

TEST_F(TowerBehaviour, WindAndSoundTowersEmitEveryPeriodAndBlowCones) {
  struct row {
    int32_t type;
    const char* effect;
  };
  for (row r : {row{122, "wind"}, row{1330, "sound"}}) {
    SCOPED_TRACE(r.type);
    clear_effects();
    combat_world.entities.clear();
    combat_world.clear_actions();
    monster_at(1.0f, 0.9f);
    tower& t = ready(r.type);
    t.dir = 0;
    t.update();
    EXPECT_EQ(running(r.effect), 1);
    auto cones = shots<BulletFire<MyEntity>>();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_FLOAT_EQ(cones[0]->radius, 0.25f);
    t.update();
    EXPECT_EQ(running(r.effect), 1) << "the emitter waits for its period";
    game_clock += 300;
    t.update();
    EXPECT_EQ(running(r.effect), 2);
  }
  EXPECT_EQ(running("wind"), 0) << "only its own family";
}

TEST_F(TowerBehaviour, TheShotAnimationRestartsInEveryFrameTheTowerMayFire) {
  monster_at(1.1f, 0.65f);
  tower& t = ready(113, 1.0f);
  t.dir = 1;  // facing away: no laser
  t.shot_anim.start = 0;
  t.update();
  EXPECT_EQ(t.shot_anim.start, game_clock);
  EXPECT_EQ(shot_count(), 0u);
}

}  // namespace

namespace {

// One sound for each family's shot, and the wind tower's at its emitter.
TEST_F(TowerBehaviour, EachFamilyFiresWithItsOwnSound) {
  struct row {
    int32_t type;
    const char* sound;  // nullptr: silent
  };
  const row rows[] = {{1, "snowball.ogg"},    {11, "snowball1.ogg"},   {111, "snowball1u.ogg"},
                      {1110, "snowball1u.ogg"}, {12, "snowball2.ogg"},  {13, "snowball3.ogg"},
                      {113, "laser.ogg"},      {123, "electro_up.ogg"}, {132, "poisson.ogg"},
                      {133, "sound.ogg"},      {122, "coldtower.ogg"},  {112, nullptr}};
  testing_support::sound_check sounds = {"snowball.ogg", "snowball1.ogg", "snowball1u.ogg", "snowball2.ogg",
                                         "snowball3.ogg", "laser.ogg",     "electro_up.ogg", "poisson.ogg",
                                         "sound.ogg",     "coldtower.ogg"};
  ASSERT_TRUE(sounds.open());
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    clear_effects();
    combat_world.entities.clear();
    combat_world.clear_actions();
    sounds.quiet();
    monster_at(1.0f, 0.9f);  // straight below: facing 0 is the wanted one
    tower& t = ready(r.type);
    t.dir = 0;
    t.update();
    EXPECT_FALSE(combat_world.actions.empty()) << "it fired";
    for (const row& other : rows)
      if (other.sound) EXPECT_EQ(sounds.playing(other.sound), r.sound && std::string(r.sound) == other.sound) << other.sound;
  }
}

// The wind and sound plumes point from the tower toward the target.
TEST_F(TowerBehaviour, ThePlumesAreAimedAtTheTarget) {
  struct row {
    int32_t type;
    const char* effect;
    vec2 target;
  };
  for (row r : {row{122, "wind", {1.2f, 0.75f}}, row{122, "wind", {1.0f, 0.95f}}, row{1330, "sound", {0.85f, 0.6f}}}) {
    SCOPED_TRACE(std::string(r.effect) + " toward " + std::to_string(r.target.x) + ", " + std::to_string(r.target.y));
    clear_effects();
    combat_world.entities.clear();
    combat_world.clear_actions();
    monster_at(r.target.x, r.target.y);
    tower& t = ready(r.type);
    t.update();
    ASSERT_EQ(running(r.effect), 1);
    const float want = angle_between({0.0f, -1.0f}, {r.target.x - 1.0f, r.target.y - (0.75f - 0.09f)});
    EXPECT_NEAR(Magic_GetEmitterDirection(tower_fixture::effects().handles(r.effect)[0]), want, 1e-3f);
  }
}

}  // namespace
