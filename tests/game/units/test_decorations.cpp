// Decorations: lifetimes, fading, the list pass that drops ended objects, the
// menu snowflakes and the sleigh's reindeer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "game/units/decorations.h"
#include "platform/null_device.h"

namespace {

// Each test starts at clock 50000 with a recording device and a separate 1x1 texture for each
// sprite name, so a drawn quad can be told by its texture alone.
struct Decorations : ::testing::Test {
  platform::null_device dev;

  void SetUp() override {
    platform::set_current_device(&dev);
    static const uint8_t px[4] = {255, 255, 255, 255};
    for (const char* name : {"sled_elf", "sled_gremlin", "sled_gnom", "sled", "sled_troll", "spark",
                             "snow_03", "sneg_01", "sneg_02", "sneg_03", "sneg_04", "sanki", "oleni"})
      texture_registry[name].handle = dev.create_texture(1, 1, px);
    game_clock = 50000;
    for (auto& t : reindeer_timers) t = {1, 0, 0, 0};  // as the program starts, before any sleigh draw
    dev.forget();
  }
  // The object lists, the draw colour and the registries are global and would carry over into the
  // next test. The device is a member of the fixture, so the global pointer to it is cleared
  // before the fixture is destroyed.
  void TearDown() override {
    clear_trash();
    clear_sleeps();
    set_draw_colour(rgba());
    clear_registries();
    platform::set_current_device(nullptr);
  }

  // The quads drawn by `draw`, starting afresh.
  std::vector<platform::recorded_call> drawn(void (*draw)()) {
    // The parameter is a plain function pointer, so callers pass a function name or a lambda
    // without captures.
    dev.forget();
    draw();
    return dev.draws();
  }
  // Colours are packed with alpha in the top byte. Only the first corner is read, so a quad with
  // differing corners would not be noticed.
  static uint8_t alpha(const platform::recorded_call& c) { return uint8_t(c.v[0].colour >> 24); }
  platform::texture_id tex(const char* name) { return find_texture(name)->handle; }
};

// Counts its updates; lives as long as it is told.
struct counted : CTrash {
  explicit counted(int ms, int* updates) : updates_(updates) { lifetime.set(ms, false); }
  void update() override { ++*updates_; }
  // Points at a counter in the test, so the count can still be read after the list has deleted the
  // object. The counter must outlive the object.
  int* updates_;
};

}  // namespace

TEST_F(Decorations, EachKindLivesItsTimeAndGoesInTheFrameItRunsOut) {
  struct row {
    const char* what;
    CTrash* (*make)();
    int ms;
    bool storm;
  };
  const row rows[] = {
      {"elf track", []() -> CTrash* { return new CTrace(-1, {1, 1}, 0); }, 2000, false},
      {"monster track", []() -> CTrash* { return new CTrace(2, {1, 1}, 0); }, 2000, false},
      {"boss track", []() -> CTrash* { return new CTrace(3, {1, 1}, 0); }, 3000, false},
      {"sparkle", []() -> CTrash* { return new spark({1, 1}, 700); }, 700, false},
      {"storm flake", []() -> CTrash* { return new CSleep({1, 1}); }, 3000, true},
  };
  for (const row& r : rows) {
    // The clock goes back before the object is made, because a lifetime counts from the moment of
    // creation.
    game_clock = 50000;
    CTrash* t = r.make();
    // Storm flakes have their own list and their own pass. The table hands out base pointers, so
    // the cast back to CSleep is right only for rows with storm set.
    if (r.storm)
      add_sleep(static_cast<CSleep*>(t));
    else
      add_trash(t);
    auto step = [&](int at) {
      game_clock = 50000 + at;
      if (r.storm) {
        update_sleeps();
        return sleep_list.size();
      }
      update_trash();
      return trash_list.size();
    };
    // Gone once more than 99.9 % of the lifetime has passed.
    const int last = r.ms * 999 / 1000;
    // For 2000 ms the limit is 1998: still listed at 1998, gone at 1999. For 700 ms the division
    // truncates 699.3 to 699, so it goes at 700. Each row leaves its list empty, which the next
    // row's count of 1 depends on.
    EXPECT_EQ(step(last), 1u) << r.what;
    EXPECT_EQ(step(last + 1), 0u) << r.what;
  }
}

// The two short-lived objects sit side by side between two long-lived ones. A pass that stepped on
// after erasing would skip the second of them, and its counter or the list size would show it.
TEST_F(Decorations, ListPassUpdatesEveryObjectOnceAndDropsNeighboursEndingTogether) {
  int updates[4] = {};
  add_trash(new counted(1000, &updates[0]));
  add_trash(new counted(100, &updates[1]));
  add_trash(new counted(100, &updates[2]));
  add_trash(new counted(1000, &updates[3]));
  add_trash(nullptr);
  game_clock += 100;
  update_trash();
  ASSERT_EQ(trash_list.size(), 2u);
  for (int n : updates) EXPECT_EQ(n, 1);  // the ended ones had their last update first
  // The counter's address identifies the object, so this also checks that the survivors keep their
  // order.
  EXPECT_EQ(static_cast<counted*>(trash_list[0].get())->updates_, &updates[0]);
  EXPECT_EQ(static_cast<counted*>(trash_list[1].get())->updates_, &updates[3]);
  clear_trash();
  EXPECT_TRUE(trash_list.empty());
}

TEST_F(Decorations, SledTracksFadeAndTurnWithTheirDirection) {
  add_trash(new CTrace(2, {1.0f, 0.5f}, 4));  // "sled", 0.05 square about its point
  add_trash(new CTrace(2, {1.0f, 0.5f}, 0));
  add_trash(new CTrace(7, {1.0f, 0.5f}, 0));  // no such kind: nothing
  game_clock += 1000;
  auto quads = drawn(draw_trash);
  ASSERT_EQ(quads.size(), 2u);
  for (const auto& q : quads) {
    EXPECT_EQ(q.texture, tex("sled"));
    EXPECT_EQ(alpha(q), 127);  // half its life: (1 - 0.5) * 255, truncated
  }
  // Direction 4 is the picture as drawn: top-left corner first.
  EXPECT_NEAR(quads[0].v[0].x, 0.975f, 1e-6);
  EXPECT_NEAR(quads[0].v[0].y, 0.475f, 1e-6);
  // Direction 0 turns it half round about its centre.
  EXPECT_NEAR(quads[1].v[0].x, 1.025f, 1e-6);
  EXPECT_NEAR(quads[1].v[0].y, 0.525f, 1e-6);
  EXPECT_EQ(draw_colour.a, 127);  // the fade stays set

  struct look {
    int kind;
    const char* sprite;
    // size is the width of the square and cy its centre height for a mark at y 0.5. Most kinds sit
    // a little above their point: the elf's 0.486 is 0.014 higher.
    float size, cy;
  };
  for (const look& l : {look{-1, "sled_elf", 0.04f, 0.486f}, look{0, "sled_gremlin", 0.045f, 0.493f},
                        look{1, "sled_gnom", 0.045f, 0.5f}, look{3, "sled_troll", 0.07f, 0.494f}}) {
    // The clock still stands at 51000, but each mark is made anew at that moment, so it is drawn
    // at full alpha.
    clear_trash();
    add_trash(new CTrace(l.kind, {1.0f, 0.5f}, 4));
    auto q = drawn(draw_trash);
    ASSERT_EQ(q.size(), 1u) << l.kind;
    EXPECT_EQ(q[0].texture, tex(l.sprite)) << l.kind;
    // Corner 0 is the top left and corner 3 the bottom right, so their difference is the size and
    // their mean the centre.
    EXPECT_NEAR(q[0].v[3].x - q[0].v[0].x, l.size, 1e-6) << l.kind;
    EXPECT_NEAR((q[0].v[0].y + q[0].v[3].y) / 2, l.cy, 1e-6) << l.kind;
    EXPECT_EQ(alpha(q[0]), 255) << l.kind;
  }
}

TEST_F(Decorations, SparklesFadeInAndOutAndStormFlakesFadeEverFaster) {
  add_trash(new spark({0.3f, 0.4f}, 1000));
  struct at {
    int ms;
    uint8_t spark_alpha;
  };
  for (at a : {at{0, 0}, at{500, 254}, at{999, 0}}) {
    // Only the draw runs here, without a list pass, so the sparkle stays listed while the clock is
    // moved to each sample.
    game_clock = 50000 + a.ms;
    auto q = drawn(draw_trash);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(alpha(q[0]), a.spark_alpha) << a.ms;
    // A sparkle hangs from its point by the top-left corner, 0.02 wide, while a track is centred
    // on its point.
    EXPECT_NEAR(q[0].v[0].x, 0.3f, 1e-6);
    EXPECT_NEAR(q[0].v[3].x, 0.32f, 1e-6);
  }

  game_clock = 50000;
  std::srand(3);
  add_sleep(new CSleep({0.6f, 0.2f}));
  const CSleep& f = *sleep_list[0];
  EXPECT_GE(f.angle, 0.0f);
  EXPECT_LT(f.angle, 360.0f);
  EXPECT_GE(f.size, 2.0f / 30 - 1e-6f);
  EXPECT_LE(f.size, 11.0f / 30 + 1e-6f);
  // With a 3000 ms life, 1500 ms gives p = 0.5 and 0.75 * 255 = 191.25, cut to 191; 2700 ms gives
  // p = 0.9 and 0.19 * 255 = 48.45, cut to 48. The field name is the sparkle's, reused for the
  // flake.
  for (at a : {at{0, 255}, at{1500, 191}, at{2700, 48}}) {  // (1 - p * p) * 255
    game_clock = 50000 + a.ms;
    auto q = drawn(draw_sleeps);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(alpha(q[0]), a.spark_alpha) << a.ms;
    EXPECT_EQ(q[0].texture, tex("snow_03"));
  }
}

TEST_F(Decorations, MenuSnowflakesLiveLongerAndShowSmallerTheSlowerTheyFall) {
  std::srand(11);
  for (int i = 0; i < 200; ++i) {
    SimpleSnow s;
    const std::string name = s.name;
    EXPECT_TRUE(name == "sneg_01" || name == "sneg_02" || name == "sneg_03" || name == "sneg_04");
    EXPECT_GE(s.speed, 0.1f - 1e-6f);
    EXPECT_LE(s.speed, 0.999f + 1e-6f);
    // 18 to 22 seconds at full speed, ten times that at the slowest.
    const double life_s = s.lifetime.duration * s.speed / 1000.0;
    EXPECT_GE(life_s, 17.99) << s.speed;
    EXPECT_LT(life_s, 22.0) << s.speed;
    EXPECT_GE(s.y0, -0.999f);
    EXPECT_LE(s.y0, 0.0f);
    EXPECT_GE(s.x, 0.0f);
    EXPECT_LE(s.x, 1.99f);
  }
}

TEST_F(Decorations, MenuSnowflakeFallsThreeUnitsSwayingSideways) {
  std::srand(5);
  add_trash(new SimpleSnow);
  // A borrowed pointer: the list deletes the flake when it ends. The loop therefore tests for an
  // empty list straight after the pass, before touching s, and the life is copied out beforehand
  // for the check at the end.
  auto* s = static_cast<SimpleSnow*>(trash_list[0].get());
  const float y0 = s->y0, size = s->speed * 0.04f;
  const int life = s->lifetime.duration;
  float last_x = s->x;
  float widest = 0;
  int frames = 0;
  while (!trash_list.empty()) {
    update_trash();
    if (trash_list.empty()) break;
    auto q = drawn(draw_trash);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].v[3].x - q[0].v[0].x, size, 1e-6);
    const float p = float(game_clock - 50000) / float(life);
    EXPECT_NEAR((q[0].v[0].y + q[0].v[3].y) / 2, y0 + 3.0f * p, 1e-4);
    EXPECT_EQ(alpha(q[0]), 255);
    // A sway lasts d ms and moves d / 19000 at most: never faster than 1/19000 per ms.
    EXPECT_LE(std::fabs(s->x - last_x), 20.0f / 19000.0f + 1e-6f);
    widest = std::fmax(widest, std::fabs(s->x - s->x_from));
    last_x = s->x;
    game_clock += 20;
    ++frames;
  }
  // Frames are 20 ms apart, so the count overshoots by up to a frame. A life of 25000 ms ends past
  // 24975: the last draw is at 24960, the 1249th frame, which gives 24980.
  EXPECT_NEAR(frames * 20, life * 0.999, 40);  // gone past 99.9 % of its life
  EXPECT_GT(widest, 0.0f);  // it did sway
}

TEST_F(Decorations, TheFirstSleighDrawStartsEveryReindeerAndLaterPausesAreTheirOwn) {
  std::srand(7);
  auto quads = drawn([] { draw_sleigh_decoration(0.2f, 0.8f); });
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(quads[0].texture, tex("sanki"));
  EXPECT_NEAR(quads[0].v[0].x, 0.21f, 1e-6);
  EXPECT_NEAR(quads[0].v[0].y, 0.8f, 1e-6);
  const float centres[4][2] = {{0.435f, 0.937f}, {0.4f, 0.967f}, {0.535f, 0.999f}, {0.5f, 1.029f}};
  for (int i = 0; i < 4; ++i) {
    const auto& q = quads[i + 1];
    EXPECT_EQ(q.texture, tex("oleni"));
    EXPECT_NEAR((q.v[0].x + q.v[3].x) / 2, centres[i][0], 1e-5) << i;
    EXPECT_NEAR((q.v[0].y + q.v[3].y) / 2, centres[i][1], 1e-5) << i;
    // The timers set in SetUp have long run out by clock 50000, so the first draw restarts all
    // four together.
    EXPECT_EQ(reindeer_timers[i].start, 50000) << i;  // all at once
    EXPECT_EQ(reindeer_timers[i].duration, 1100) << i;
    EXPECT_EQ(q.v[0].v, float(reindeer_rows[i]) / 3) << i;
    EXPECT_EQ(q.v[0].u, 0.0f) << i;  // frame 0
  }
  // Halfway through the run every reindeer shows frame 4 of 8.
  game_clock += 550;
  quads = drawn([] { draw_sleigh_decoration(0.2f, 0.8f); });
  for (int i = 1; i < 5; ++i) EXPECT_EQ(quads[i].v[0].u, 0.5f);

  // Each then waits its own 1000 to 5999 ms before running again.
  int32_t delays[4];
  // The pauses are read before the draw that uses them up, since a restart sets the start to the
  // clock plus the pause already chosen. At 1090 ms a run is just past 99 % of 1100 (1089) and
  // counts as over.
  for (int i = 0; i < 4; ++i) delays[i] = reindeer_timers[i].delay;
  game_clock = 50000 + 1090;
  draw_sleigh_decoration(0.2f, 0.8f);
  bool differ = false;
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(delays[i], 1000);
    EXPECT_LT(delays[i], 6000);
    EXPECT_EQ(reindeer_timers[i].start, 50000 + 1090 + delays[i]) << i;
    // One differing pause is enough to show that the reindeer do not share a single value.
    differ = differ || delays[i] != delays[0];
  }
  EXPECT_TRUE(differ);
  quads = drawn([] { draw_sleigh_decoration(0.2f, 0.8f); });
  for (int i = 1; i < 5; ++i) EXPECT_EQ(quads[i].v[0].u, 0.0f);  // waiting: frame 0
}
