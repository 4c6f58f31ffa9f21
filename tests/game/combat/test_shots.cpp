// The laser, the lightning bolt, the area hits, the fire cone and the rocket on
// a scripted clock with hand-made records.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/draw.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sound_clip.h"
#include "game/balance/gameset.h"
#include "game/combat/shots.h"
#include "platform/null_device.h"
#include "shot_fixtures.h"

namespace {

using Shots = shot_fixtures::Shots;

// Shots whose draw is looked at: the null device records the quads.
struct DrawnShots : Shots {
  // Handed to the platform as a plain pointer, so it must stay alive until TearDown has unset the
  // current device.
  platform::null_device dev;
  void SetUp() override {
    Shots::SetUp();
    platform::set_current_device(&dev);
    static const uint8_t px[4] = {255, 255, 255, 255};
    // Each name gets its own texture from the device. The pixel is irrelevant, since the tests
    // only compare handles to see which texture a draw chose.
    for (const char* name : {"lighting1", "rocket0", "rocket1"})
      texture_registry[name].handle = dev.create_texture(1, 1, px);
    dev.forget();
  }
  void TearDown() override {
    // The registries are emptied while the device is still current. The device is unset before the
    // fixture, and dev with it, is destroyed.
    clear_registries();
    platform::set_current_device(nullptr);
    Shots::TearDown();
  }
  // Forgets the calls recorded earlier, so the result holds the quads of this one draw. The action
  // is drawn without an update, so whatever changes in it here was done by draw itself.
  std::vector<platform::recorded_call> drawn(action<MyEntity>& a) {
    dev.forget();
    a.draw();
    return dev.draws();
  }
  // Averages the four corners with a weight of 0.25 each, which gives the centre of a rectangle
  // however it is turned.
  static vec2 middle(const platform::recorded_call& q) {
    vec2 m;
    for (const auto& v : q.v) m = vec2::add(m, vec2::scaled(vec2(v.x, v.y), 0.25f));
    return m;
  }
};

// Position `a` degrees (as angle_between reads it) and `d` away from `o`.
vec2 at_heading(vec2 o, float a, float d) {
  // Headings run anticlockwise on a screen whose y grows downward: 0 is up, 90 left, 270 right.
  // For a = 270, t is 90 degrees, so the sine is 1, the cosine 0 and the point lies d to the right
  // of o.
  const float t = (360.0f - a) * 3.14159265f / 180.0f;
  return {o.x + d * std::sin(t), o.y - d * std::cos(t)};
}

}  // namespace

// Both shots meet the same box at the same point p, one after the other. A life of 80 means both
// hit, 90 only the snowball and 100 neither.
TEST_F(Shots, ABoxEdgeCountsForASnowballAndNotForALaser) {
  struct row {
    const char* what;
    float x0, y0;  // the box's lower corner; it reaches 0.2 further in x and y
    bool snowball_hits, laser_hits;
  };
  const vec2 p(1.0f, 0.6f);
  const row rows[] = {
      {"inside", 0.9f, 0.5f, true, true},
      {"left edge", 1.0f, 0.5f, true, false},
      {"top edge", 0.9f, 0.6f, true, false},
      {"corner", 1.0f, 0.6f, true, false},
      {"outside", 1.01f, 0.5f, false, false},
  };
  for (const row& r : rows) {
    w.entities.clear();
    uint32_t id = record_box(r.x0, r.y0, r.x0 + 0.2f, r.y0 + 0.2f);
    // Start and aim are both p, so the ball does not move and is tested exactly on the edge.
    BulletSnowBall<MyEntity> ball(p, p, payload(10), 1.0f);
    game_clock += 1;
    ball.update(w.entities);
    EXPECT_EQ(data(id).life, r.snowball_hits ? 90 : 100) << r.what;
    BulletLaser<MyEntity> laser({0.2f, 0.2f}, p, payload(10));
    laser.update(w.entities);
    EXPECT_EQ(data(id).life, r.snowball_hits ? (r.laser_hits ? 80 : 90) : 100) << r.what;
    EXPECT_EQ(laser.hit, r.laser_hits) << r.what;
  }
}

// The two records share one box, so the order in the world decides which is hit. The update deals
// the damage and the draw starts the sparks, which is why none run before draw is called.
TEST_F(Shots, ALaserHitsOnceShowsItsSparksInItsOneDrawAndGoesAtTheNextUpdate) {
  uint32_t first = record_at(1.5f, 0.5f);
  uint32_t second = record_at(1.5f, 0.5f);  // behind the first: never reached
  w.add_action(new BulletLaser<MyEntity>({0.5f, 0.5f}, {1.5f, 0.5f}, payload(25, 0, 9)));
  w.update();  // the frame it is made in
  EXPECT_EQ(data(first).life, 75);
  EXPECT_EQ(data(first).colding, 9);
  EXPECT_EQ(running("laser1"), 0);
  ASSERT_EQ(w.actions.size(), 1u);
  w.actions[0]->draw();
  // One spark every 0.015 along the curve, except within 0.08 of the start.
  const auto sparks = handles("laser1");
  // The straight way is 1.0 long, about 66 steps of 0.015. The stretch of 0.08 at the start takes
  // off about 5, leaving some 61, and the bounds allow a little to either side.
  EXPECT_GT(sparks.size(), 55u);
  EXPECT_LT(sparks.size(), 67u);
  for (int32_t h : sparks) EXPECT_FLOAT_EQ(scale_of(h), 1.5f);
  game_clock += 16;
  w.update();
  EXPECT_TRUE(w.actions.empty());
  EXPECT_EQ(data(first).life, 75);
  EXPECT_EQ(data(second).life, 100);
}

// The laser is updated by hand, outside the world. The third update must not hit again, or the
// life would be 90 and not 95.
TEST_F(Shots, ALaserThatMissesTriesAgainAtItsNextUpdate) {
  BulletLaser<MyEntity> laser({0.5f, 0.5f}, {1.0f, 1.0f}, payload(5));
  laser.update(w.entities);
  EXPECT_FALSE(laser.hit);
  uint32_t late = record_at(1.0f, 1.0f);
  laser.update(w.entities);
  laser.update(w.entities);
  EXPECT_EQ(data(late).life, 95);
}

TEST_F(DrawnShots, ABoltAimedAtItsOwnStartDrawsUnturnedWithoutNaN) {
  // With start and target on one point the direction has no length, and dividing by that length
  // would put NaN into every corner of the quad.
  BulletLight<MyEntity> bolt({0.5f, 0.5f}, {0.5f, 0.5f}, payload(1), payload(1), 500, 1.0f);
  auto q = drawn(bolt);
  ASSERT_EQ(q.size(), 1u);
  for (const auto& v : q[0].v) {
    EXPECT_FALSE(std::isnan(v.x));
    EXPECT_FALSE(std::isnan(v.y));
  }
}

TEST_F(Shots, LightningStrikesWithTheTicksAndItsSplashBringsTheDamageInTheSamePass) {
  // The splash takes its radius from this global, so it is set before the bolt can strike. At
  // 0.125 out, half of the 40 damage is left, so the near record drops to 80; the far one, 0.3
  // away, is out of reach.
  splash_radius = 0.25f;
  uint32_t struck = record_at(1.0f, 0.5f);
  uint32_t near = record_at(1.125f, 0.5f);  // halfway out of the splash
  uint32_t far = record_at(1.3f, 0.5f);
  hitdata shot = payload(40, 3, 4, 5, 6);
  hitdata splash = payload(40);
  auto* bolt = new BulletLight<MyEntity>({0.5f, 0.2f}, {1.0f, 0.5f}, shot, splash, 500, 2.0f);
  // The splash goes into the world that home points to, so home must be set before the first
  // update.
  bolt->home = &w;
  w.add_action(bolt);
  w.update();
  EXPECT_EQ(data(struck).life, 60);  // the splash only: the strike takes no life
  EXPECT_EQ(data(struck).poisson, 3);
  EXPECT_EQ(data(struck).colding, 4);
  EXPECT_EQ(data(struck).stopped, 5);
  EXPECT_EQ(data(struck).shock, 6);
  EXPECT_EQ(data(near).life, 80);
  // The ticks come from the strike's payload and the splash's payload has none, so a record
  // reached only by the splash stays free of them.
  EXPECT_EQ(data(near).poisson, 0);
  EXPECT_EQ(data(far).life, 100);
  // The bolt and its splash. The splash joined during the update and has already dealt its damage
  // in it.
  ASSERT_EQ(w.actions.size(), 2u);
  const auto splashes = handles("light_splash");
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_FLOAT_EQ(scale_of(splashes[0]), 2.0f);
  // One strike per bolt.
  game_clock += 100;
  w.update();
  EXPECT_EQ(data(struck).life, 60);
  EXPECT_EQ(w.actions.size(), 2u);
  // The splash ends after 200 ms, the bolt with its life.
  game_clock += 100;
  w.update();
  EXPECT_EQ(w.actions.size(), 1u);
  // An action outlives its duration's 99 % mark by less than a millisecond: 495 of 500 ms still
  // runs, 496 is over.
  game_clock = 10000 + 495;  // 99 % of its life
  w.update();
  EXPECT_EQ(w.actions.size(), 1u);
  game_clock += 1;
  w.update();
  EXPECT_TRUE(w.actions.empty());
}

TEST_F(Shots, LightningAtAnEmptySpotMakesNoSplashUntilARecordIsThere) {
  splash_radius = 0.2f;
  // Its box spans x from 1.03 to 1.07, so the target at 1.0 misses it, while its distance of 0.05
  // is well inside the radius of 0.2. Any splash made too early would show in its life.
  uint32_t beside = record_at(1.05f, 0.5f);  // within the splash radius, but not under the bolt
  auto* bolt = new BulletLight<MyEntity>({0.5f, 0.2f}, {1.0f, 0.5f}, payload(40, 3),
                                         payload(40), 300, 1.0f);
  bolt->home = &w;
  w.add_action(bolt);
  for (int i = 0; i < 5; ++i) {
    game_clock += 20;
    w.update();
  }
  EXPECT_EQ(w.actions.size(), 1u);
  EXPECT_EQ(data(beside).life, 100);
  EXPECT_EQ(running("light_splash"), 0);
  // Placed right under the bolt 100 ms into its 300, so the bolt is still live and strikes at its
  // next update.
  uint32_t late = record_at(1.0f, 0.5f);
  game_clock += 20;
  w.update();
  EXPECT_EQ(data(late).poisson, 3);
  EXPECT_EQ(running("light_splash"), 1);
}

TEST_F(DrawnShots, TheBoltIsDrawnFromItsStartTowardItsTarget) {
  BulletLight<MyEntity> bolt({0.5f, 0.5f}, {1.5f, 0.5f}, payload(1), payload(1), 500, 1.0f);
  auto q = drawn(bolt);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, find_texture("lighting1")->handle);
  float right = 0;
  for (const auto& v : q[0].v) right = std::fmax(right, v.x);
  EXPECT_NEAR(right, 0.5f + 0.9f, 1e-4);  // 0.9 of the way, turned to the right
  // The quad lies evenly about the line of flight, so turning it to the right leaves its centre at
  // the start's height.
  EXPECT_NEAR(middle(q[0]).y, 0.5f, 1e-4);
}

TEST_F(Shots, AnAreaHitFallsOffLinearlyAndGivesTheFullTicksInsideItsRadius) {
  struct row {
    float distance;
    int32_t life_after;
    int32_t ticks;
  };
  // With 10 damage and a radius of 0.5 the loss is 10 * (0.5 - d) / 0.5. At 0.375 that is 2.5, of
  // which 2 whole points are taken, leaving 98. The ticks do not fall off. A distance equal to the
  // radius is already out of reach. All the distances are exact in binary, so rounding cannot move
  // a record across the limit.
  const row rows[] = {{0.0f, 90, 7}, {0.25f, 95, 7}, {0.375f, 98, 7}, {0.5f, 100, 0}};
  struct kind {
    const char* effect;
    action<MyEntity>* (*make)(vec2, const hitdata&);
  };
  // The noise splash is given its radius as an argument, the other two read these globals. All are
  // 0.5 so that one table of rows fits the three kinds.
  splash_radius = 0.5f;
  splash_radius_rocket = 0.5f;
  const kind kinds[] = {
      {"noise",
       [](vec2 c, const hitdata& p) -> action<MyEntity>* {
         return new BulletNoiseSplash<MyEntity>(c, p, 0.5f, 1.5f);
       }},
      {"light_splash",
       [](vec2 c, const hitdata& p) -> action<MyEntity>* {
         return new BulletLightSplash<MyEntity>(c, p, 1.5f);
       }},
      {"rocket_splash",
       [](vec2 c, const hitdata& p) -> action<MyEntity>* {
         return new BulletRocketSplash<MyEntity>(c, p, 1.5f);
       }},
  };
  const vec2 centre(1.0f, 0.7f);
  for (const kind& k : kinds) {
    w.entities.clear();
    // Effects left from the kind before are dropped, so that the one handle expected below belongs
    // to this splash.
    clear_effects();
    uint32_t ids[4];
    for (int i = 0; i < 4; ++i) ids[i] = record_at(centre.x + rows[i].distance, centre.y);
    // A record already more frozen than the hit keeps its longer freeze.
    data(ids[0]).stopped = 50;
    w.add_action(k.make(centre, payload(10, 7, 7, 7, 7)));
    w.update();
    for (int i = 0; i < 4; ++i) {
      const hitdata& d = data(ids[i]);
      EXPECT_EQ(d.life, rows[i].life_after) << k.effect << " at " << rows[i].distance;
      EXPECT_EQ(d.poisson, rows[i].ticks) << k.effect << " at " << rows[i].distance;
      EXPECT_EQ(d.colding, rows[i].ticks) << k.effect << " at " << rows[i].distance;
      EXPECT_EQ(d.shock, rows[i].ticks) << k.effect << " at " << rows[i].distance;
      EXPECT_EQ(d.stopped, i == 0 ? 50 : rows[i].ticks) << k.effect << " at " << rows[i].distance;
    }
    const auto started = handles(k.effect);
    ASSERT_EQ(started.size(), 1u) << k.effect;
    EXPECT_FLOAT_EQ(scale_of(started[0]), 1.5f);
    // The hit is made once; the area lasts 200 ms.
    game_clock += 100;
    w.update();
    EXPECT_EQ(data(ids[0]).life, 90) << k.effect;
    EXPECT_EQ(w.actions.size(), 1u) << k.effect;
    // 199 of 200 ms is past the 99 % mark at 198, so the area is already gone.
    game_clock += 99;
    w.update();
    EXPECT_TRUE(w.actions.empty()) << k.effect;
    game_clock = 10000;
  }
}

TEST_F(Shots, AnAreaHitWithNobodyInReachStillShowsItsEffect) {
  record_at(1.9f, 1.4f);
  // The only record is about 2 units away, far beyond the radius of 0.3, so the effect cannot
  // depend on a hit.
  w.add_action(new BulletNoiseSplash<MyEntity>({0.2f, 0.2f}, payload(10), 0.3f, 1.0f));
  w.update();
  EXPECT_EQ(running("noise"), 1);
  EXPECT_EQ(w.entities[0].data.life, 100);
}

// The record sits on the centre, where the whole damage counts, so the subtraction meets the
// extreme values undiminished.
TEST_F(Shots, AreaDamageFromTheBalanceFileNeverOverflowsTheLife) {
  struct row {
    const char* what;
    int32_t life;
    int32_t damage;
    int32_t life_after;
  };
  // 100 - INT32_MAX still fits and must come out exact, though a float would round INT32_MAX up to
  // 2147483648. The other two leave the range: -100 - INT32_MAX stops at INT32_MIN, and 100 -
  // INT32_MIN stops at INT32_MAX.
  const row rows[] = {
      {"largest damage", 100, INT32_MAX, 100 - INT32_MAX},
      {"largest damage on a low life", -100, INT32_MAX, INT32_MIN},
      {"most negative damage", 100, INT32_MIN, INT32_MAX},
  };
  for (const row& r : rows) {
    w.entities.clear();
    uint32_t id = record_at(1.0f, 1.0f, r.life);
    BulletNoiseSplash<MyEntity> noise({1.0f, 1.0f}, payload(r.damage), 0.1f, 1.0f);
    noise.update(w.entities);
    EXPECT_EQ(data(id).life, r.life_after) << r.what;
  }
  // A radius of 0 reaches nobody, not even a record on the centre.
  w.entities.clear();
  uint32_t on = record_at(1.0f, 1.0f);
  // On the centre of a zero radius the fall-off would be 0 / 0, so this case needs its own answer.
  BulletNoiseSplash<MyEntity> none({1.0f, 1.0f}, payload(10), 0.0f, 1.0f);
  none.update(w.entities);
  EXPECT_EQ(data(on).life, 100);
}

TEST_F(Shots, TheFireConeHitsWithinFifteenDegreesOfItsHeadingAndInsideItsRadius) {
  const vec2 o(1.0f, 0.7f);
  struct row {
    float heading;
    float distance;
    bool hit;
  };
  // Around the aim's heading of 270 the cone spans 255 to 285, so 260 and 284 are in, 254 and 286
  // out. The rows at 0.299 and 0.301 stand on either side of the radius of 0.3, and 90 is straight
  // behind.
  const row rows[] = {
      {270.0f, 0.2f, true}, {260.0f, 0.2f, true},  {284.0f, 0.2f, true},
      {286.0f, 0.2f, false}, {254.0f, 0.2f, false}, {270.0f, 0.299f, true},
      {270.0f, 0.301f, false}, {90.0f, 0.2f, false},
  };
  for (const row& r : rows) {
    const vec2 p = at_heading(o, r.heading, r.distance);
    // Checks at_heading against angle_between, measured from straight up, so that a wrong helper
    // is not taken for a wrong cone.
    ASSERT_NEAR(angle_between({0, -1}, vec2::sub(p, o)), r.heading, 0.01f);
  }
  uint32_t ids[std::size(rows)];
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const vec2 p = at_heading(o, rows[i].heading, rows[i].distance);
    ids[i] = record_at(p.x, p.y);
  }
  // Lies in the middle of the cone, but is removed before the shot; the results of the rows must
  // be the same with it.
  uint32_t freed = record_at(1.2f, 0.7f);
  w.remove(freed);
  // Aimed to the right: angle_between reads 270.
  w.add_action(new BulletFire<MyEntity>(o, {1.5f, 0.7f}, payload(10, 0, 3), 0.3f));
  w.update();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // The cone has no fall-off: a record at 0.299 loses the same 10 as one at 0.2.
    EXPECT_EQ(data(ids[i]).life, rows[i].hit ? 90 : 100)
        << rows[i].heading << " at " << rows[i].distance;
    EXPECT_EQ(data(ids[i]).colding, rows[i].hit ? 3 : 0);
  }
  // Once per cone; it lasts 200 ms.
  game_clock += 100;
  w.update();
  EXPECT_EQ(data(ids[0]).life, 90);
  EXPECT_EQ(w.actions.size(), 1u);
  game_clock += 99;
  w.update();
  EXPECT_TRUE(w.actions.empty());
}

TEST_F(Shots, TheFireConeComparesHeadingsWithoutWrappingAround) {
  const vec2 o(1.0f, 0.7f);
  const vec2 left_of_up = at_heading(o, 5.0f, 0.2f);
  const vec2 right_of_up = at_heading(o, 355.0f, 0.2f);
  uint32_t a = record_at(left_of_up.x, left_of_up.y);
  uint32_t b = record_at(right_of_up.x, right_of_up.y);
  // The aim reads 2. Heading 5 differs from it by 3 and is hit; 355 differs by 353 as a plain
  // number and is not.
  BulletFire<MyEntity> cone(o, at_heading(o, 2.0f, 1.0f), payload(10), 0.3f);
  cone.update(w.entities);
  EXPECT_EQ(data(a).life, 90);
  EXPECT_EQ(data(b).life, 100);  // 10 degrees away across the vertical, 353 apart as numbers
}

TEST_F(Shots, AConeAimedAtItsOwnApexAndARecordOnTheApexReadHeadingZero) {
  const vec2 o(1.0f, 0.7f);
  uint32_t on_apex = record_at(o.x, o.y);
  const vec2 up = at_heading(o, 10.0f, 0.2f);
  const vec2 right = at_heading(o, 270.0f, 0.2f);
  uint32_t a = record_at(up.x, up.y);
  uint32_t b = record_at(right.x, right.y);
  // The aim minus the apex is a zero vector, which reads as heading 0. The record on the apex
  // reads 0 as well and is hit, 10 lies within the 15 degrees, and 270 does not.
  BulletFire<MyEntity> cone(o, o, payload(10), 0.3f);
  EXPECT_EQ(cone.direction.x, 0.0f);
  EXPECT_EQ(cone.direction.y, 0.0f);
  cone.update(w.entities);
  EXPECT_EQ(data(on_apex).life, 90);
  EXPECT_EQ(data(a).life, 90);
  EXPECT_EQ(data(b).life, 100);
}

TEST_F(DrawnShots, TheRocketFliesItsArcNoseFirstAndVanishesBeforeItLands) {
  // The constructor itself starts the trail, and effect keeps its handle so that the trail can be
  // stopped later.
  BulletRocket<MyEntity> rocket({0.5f, 1.0f}, {1.5f, 1.0f}, payload(10), 0.4f, 1000, 1.0f, 1);
  const auto trail = handles("rocket_stars");
  ASSERT_EQ(trail.size(), 1u);
  EXPECT_EQ(rocket.effect, trail[0]);
  game_clock += 500;
  auto q = drawn(rocket);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, find_texture("rocket1")->handle);
  // Halfway: the top of the arc, half the control point's height above the line,
  // the nose turned to the right, ahead of the pivot.
  const vec2 top = rocket.point_at(0.5f);
  EXPECT_NEAR(top.x, 1.0f, 1e-6);
  // The control point is 0.4 above the line, at y = 0.6, and a quadratic curve passes halfway to
  // it: 0.25 * 1.0 + 0.5 * 0.6 + 0.25 * 1.0 = 0.8.
  EXPECT_NEAR(top.y, 0.8f, 1e-6);
  const vec2 m = middle(q[0]);
  EXPECT_NEAR(m.x, 1.05f, 0.005f);
  EXPECT_NEAR(m.y, 0.8f, 0.005f);

  // The texture is chosen at each draw, so changing the variant in flight shows at once.
  rocket.variant = 0;
  game_clock = 10000 + 100;  // climbing: the nose points up and to the right
  q = drawn(rocket);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, find_texture("rocket0")->handle);
  const vec2 b = rocket.point_at(0.1f);
  EXPECT_GT(middle(q[0]).x, b.x);
  EXPECT_LT(middle(q[0]).y, b.y);

  // 95 % of the flight is the last moment the rocket is drawn. One millisecond later draw stops
  // the trail and zeroes the handle, while alive stays true, since ending the flight is left to
  // update.
  game_clock = 10000 + 950;
  EXPECT_EQ(drawn(rocket).size(), 1u);
  game_clock += 1;
  EXPECT_TRUE(drawn(rocket).empty());
  EXPECT_EQ(rocket.effect, 0);
  EXPECT_EQ(running("rocket_stars"), 0);
  EXPECT_TRUE(rocket.alive);  // it lands a little later
}

TEST_F(Shots, ARocketLandingOnNothingStillSplashesAndTheSplashRunsInTheSamePass) {
  splash_radius_rocket = 0.375f;
  // Its box begins at x = 1.605, so the landing point at 1.5 is inside no record, and only the
  // splash can reach it.
  uint32_t near = record_at(1.625f, 1.0f);
  auto* rocket = new BulletRocket<MyEntity>({0.5f, 1.0f}, {1.5f, 1.0f}, payload(30), 0.4f, 1000,
                                            2.5f, 0);
  rocket->home = &w;
  w.add_action(rocket);
  game_clock += 990;
  w.update();
  // 990 ms is exactly 99 % of the flight, so the rocket is still up; it lands at 991. The single
  // action after that is the splash.
  EXPECT_EQ(w.actions.size(), 1u);
  EXPECT_EQ(running("rocket_stars"), 1);  // never drawn, so the landing stops the trail
  game_clock += 1;
  w.update();
  EXPECT_EQ(data(near).life, 80);  // 30 * (0.375 - 0.125) / 0.375 = 20
  ASSERT_EQ(w.actions.size(), 1u);
  const auto splash = handles("rocket_splash");
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_FLOAT_EQ(scale_of(splash[0]), 2.5f);
  EXPECT_EQ(running("rocket_stars"), 0);
}

TEST_F(Shots, ARocketWithNoFlightTimeFliesOneMillisecond) {
  auto* rocket = new BulletRocket<MyEntity>({0.5f, 1.0f}, {0.5f, 1.0f}, payload(1), 0.0f, 0,
                                            1.0f, 0);
  rocket->home = &w;
  // A duration of 0 is raised to 1, so the progress never divides by zero: it is 0 in the first
  // update and 1 a millisecond later.
  EXPECT_EQ(rocket->flight.duration, 1);
  EXPECT_EQ(rocket->sound, 0u);  // no sounds loaded: none plays, and stopping it does nothing
  w.add_action(rocket);
  w.update();
  EXPECT_EQ(w.actions.size(), 1u);
  EXPECT_FALSE(std::isnan(rocket->point_at(rocket->flight.progress()).x));
  game_clock += 1;
  w.update();
  ASSERT_EQ(w.actions.size(), 1u);  // only the splash
  EXPECT_EQ(running("rocket_splash"), 1);
}

TEST_F(Shots, ARocketPlaysItsStartSoundUntilItLandsAndThenItsEndSound) {
  // Makes OpenAL Soft use its null output, so no sound hardware is needed. It must be set before
  // init_openal opens the device.
  setenv("ALSOFT_DRIVERS", "null", 1);
  ASSERT_TRUE(init_openal());
  ASSERT_TRUE(load_sound(FROSTMARROW_ASSETS "/sound/", "missle_start.ogg"));
  ASSERT_TRUE(load_sound(FROSTMARROW_ASSETS "/sound/", "missle_end.ogg"));
  sound_volume = 0.5f;
  // Counts the slots of a clip that hold a source. The clip must still be registered, so the start
  // sound is not asked about once it has been erased.
  auto busy = [](const char* name) {
    int n = 0;
    for (const auto& s : find_sound(name)->slots) n += s.source != 0;
    return n;
  };
  auto* rocket = new BulletRocket<MyEntity>({0.5f, 1.0f}, {1.5f, 1.0f}, payload(1), 0.3f, 400,
                                            1.0f, 0);
  rocket->home = &w;
  ASSERT_NE(rocket->sound, 0u);
  float gain = 0;
  alGetSourcef(rocket->sound, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.4f);  // 0.8 of the sound volume
  EXPECT_EQ(busy("missle_start.ogg"), 1);
  w.add_action(rocket);
  game_clock += 400;
  w.update();
  EXPECT_EQ(busy("missle_start.ogg"), 0);
  EXPECT_EQ(busy("missle_end.ogg"), 1);
  // A rocket whose start sound is gone meanwhile lands all the same.
  auto* other = new BulletRocket<MyEntity>({0.5f, 1.0f}, {1.5f, 1.0f}, payload(1), 0.3f, 400,
                                           1.0f, 0);
  other->home = &w;
  // The rocket was made while the clip was registered, so it holds a sound whose clip can no
  // longer be found when it lands.
  sound_registry.erase("missle_start.ogg");
  w.add_action(other);
  game_clock += 400;
  w.update();
  // The first rocket's end sound still holds its slot, so the second takes another.
  EXPECT_EQ(busy("missle_end.ogg"), 2);
  // TearDown clears the actions too, but only after the sound system has been closed, so they go
  // here first.
  w.clear_actions();
  close_openal();
}
