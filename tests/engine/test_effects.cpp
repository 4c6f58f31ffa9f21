// Running particle effects on the game clock, and how they are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/timer_boundary.h"
#include "common/working_folder.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "platform/clock.h"
#include "platform/null_device.h"
#include "platform/particles/magic.h"

namespace fs = std::filesystem;

namespace {

// One still particle of size 64 for the whole of a 1000 ms interval.
const char* still = R"(emitter still
  interval 0 1000
  type dot
    burst 0 1
    life 2000 2000
    size 64 64
    colour 80FF0000 80FF0000
    frames 32 16 spark.png
  end
  type glow
    burst 0 1
    life 2000 2000
    frames 8 8 star02.png
    intensive 1
  end
end
)";

const char* slow = R"(emitter slow
  interval 0 4000
  type t
    rate 10
    life 100 100
    frames 8 8 snow.png
  end
end
)";

// One particle rising one logical unit a second: where it is drawn shows how far the
// emitter has been advanced.
const char* drift = R"(emitter drift
  interval 0 1000
  spread 0
  type t
    burst 0 1
    life 5000 5000
    speed 512 512
    frames 8 8 spark.png
  end
end
)";

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("particles/still.ptc", still);
    folder_.write("particles/slow.ptc", slow);
    folder_.write("particles/drift.ptc", drift);
    folder_.write("particles/Broken.ptc", "emitter x\n");
    folder_.write("particles/notes.txt", "not a particle file");
    platform::set_current_device(&dev_);
    game_clock = 1000;
    clock_offset = 0;
    paused = 0;
    client_width = 1024;
    client_height = 768;
  }
  void TearDown() override {
    clear_effects();
    clear_registries();
    platform::set_current_device(nullptr);
  }
  // Registers a picture under a short name, as the boot loader does for the sprites.
  platform::texture_id picture(const char* short_name) {
    static const uint8_t px[4] = {255, 255, 255, 255};
    platform::texture_id id = dev_.create_texture(1, 1, px);
    texture_registry[short_name].handle = id;
    return id;
  }
  // Centre height of the one particle of the running "drift".
  float drift_y() {
    dev_.forget();
    draw_effects();
    auto draws = dev_.draws();
    EXPECT_EQ(draws.size(), 1u);
    return draws.empty() ? -1.0f : (draws[0].v[0].y + draws[0].v[3].y) / 2;
  }
  testing_support::working_folder folder_;
  platform::null_device dev_;
};

}  // namespace

TEST_F(Effects, LoadsOneTemplatePerReadableFileByExactName) {
  ASSERT_TRUE(load_effects());
  EXPECT_EQ(effect_prototypes.size(), 3u);
  EXPECT_EQ(effect_prototypes.count("still"), 1u);
  EXPECT_EQ(start_effect("Still", {1, 1}, false), 0);
  EXPECT_EQ(start_effect("Broken", {1, 1}, false), 0);
  EXPECT_EQ(start_effect(nullptr, {1, 1}, false), 0);
  EXPECT_NE(start_effect("still", {1, 1}, false), 0);
  EXPECT_EQ(live_effects.size(), 1u);
}

TEST_F(Effects, NoParticleFolderMeansNoTemplates) {
  fs::remove_all(folder_.path() / "particles");
  EXPECT_FALSE(load_effects());
  EXPECT_EQ(start_effect("still", {1, 1}, false), 0);
}

TEST_F(Effects, PausedClockAdvancesNothingAndSmallStepsWait) {
  ASSERT_TRUE(load_effects());
  int32_t h = start_effect("slow", {1, 1}, false);  // 4000 ms
  game_clock += 400;
  update_effects();
  EXPECT_NEAR(live_effects[0].last, 0.1, 1e-6);

  // Frames in which real time goes on; the game clock follows it unless paused.
  platform::set_test_clock(50000);
  clock_offset = clock_diff(real_time(), game_clock);
  auto frame = [](uint32_t ms) {
    platform::advance_test_clock(ms);
    if (!paused) game_clock = clock_diff(real_time(), clock_offset);
    update_effects();
  };
  pause_clock();
  for (int i = 0; i < 3; ++i) frame(5000);  // 15 s paused
  EXPECT_NEAR(live_effects[0].last, 0.1, 1e-6);
  resume_clock();  // as regaining focus does: game time goes on from where it stood
  frame(400);
  EXPECT_NEAR(live_effects[0].last, 0.2, 1e-6) << "only the game time since the resume counts";
  platform::clear_test_clock();

  game_clock += 1;  // a thousandth or less of the interval waits until it adds up
  update_effects();
  game_clock += 1;
  update_effects();
  EXPECT_NEAR(live_effects[0].last, 0.2, 1e-6);
  game_clock += 3;
  update_effects();
  EXPECT_NEAR(live_effects[0].last, 0.20125, 1e-6);
  EXPECT_EQ(live_effects[0].handle, h);
}

TEST_F(Effects, NonLoopingEffectsEndPastTheThousandthAndBothEndInOneFrame) {
  ASSERT_TRUE(load_effects());
  int32_t a = start_effect("still", {1, 1}, false);
  int32_t b = start_effect("still", {0.5f, 0.5f}, false);
  int32_t c = start_effect("still", {0.5f, 0.5f}, true);
  game_clock += 998;
  update_effects();
  EXPECT_EQ(live_effects.size(), 3u);
  game_clock += 2;
  update_effects();
  ASSERT_EQ(live_effects.size(), 1u);
  EXPECT_EQ(live_effects[0].handle, c);
  EXPECT_FALSE(Magic_InInterval(a));  // unloaded by the library
  EXPECT_FALSE(Magic_InInterval(b));
}

// An effect of 1000 ms ends after 999 ms, not at that frame.
TEST_F(Effects, NonLoopingEffectEndsOnlyPastItsBoundary) {
  ASSERT_TRUE(load_effects());
  testing_support::expect_acts_only_past({
      {"the effect's end", 999, [] {
         clear_effects();
         start_effect("still", {1, 1}, false);
       }, [] {
         update_effects();
         return live_effects.empty();
       }},
  });
}

TEST_F(Effects, NonLoopingEffectEndsOnceItsProgressPassesTheThousandthBeforeOne) {
  ASSERT_TRUE(load_effects());
  int32_t h = start_effect("slow", {1, 1}, false);  // 4000 ms
  game_clock += 3995;                                // 0.99875
  update_effects();
  ASSERT_EQ(live_effects.size(), 1u);
  game_clock += 2;  // 0.99925: past the thousandth, short of the end
  ASSERT_LT(live_effects[0].timer.progress(), 1.0f);
  update_effects();
  EXPECT_TRUE(live_effects.empty());
  EXPECT_FALSE(Magic_InInterval(h));
}

TEST_F(Effects, EachUpdateAdvancesTheEmitterByTheStepSinceTheLast) {
  ASSERT_TRUE(load_effects());
  start_effect("drift", {1, 1}, true);
  struct {
    int32_t ms;
    float y;  // one unit a second upwards from 1.0
  } steps[] = {{300, 0.7f}, {300, 0.4f}, {100, 0.3f}};
  for (const auto& s : steps) {
    game_clock += s.ms;
    update_effects();
    EXPECT_NEAR(drift_y(), s.y, 1e-4f) << "after " << s.ms << " ms more";
  }
}

TEST_F(Effects, LoopingEffectWrapsThroughOneAndStartsAgainFromZero) {
  ASSERT_TRUE(load_effects());
  start_effect("still", {1, 1}, true);
  game_clock += 700;
  update_effects();
  EXPECT_NEAR(live_effects[0].last, 0.7, 1e-6);
  game_clock += 330;  // past the end: progress reads 1 and the timer restarts now
  update_effects();
  EXPECT_DOUBLE_EQ(live_effects[0].last, 1.0);
  EXPECT_EQ(live_effects[0].timer.start, game_clock);
  game_clock += 250;
  update_effects();
  EXPECT_NEAR(live_effects[0].last, 0.25, 1e-6);
  EXPECT_TRUE(Magic_InInterval(live_effects[0].handle));
}

TEST_F(Effects, StopOfADeadHandleChangesNoRecord) {
  ASSERT_TRUE(load_effects());
  int32_t h = start_effect("still", {1, 1}, true);
  stop_effect(0);
  stop_effect(h + 1000);
  EXPECT_EQ(live_effects.size(), 1u);
  stop_effect(h);
  EXPECT_TRUE(live_effects.empty());
  stop_effect(h);
  EXPECT_TRUE(live_effects.empty());
}

TEST_F(Effects, DrawSizesFromTheClientAndBlendsPerType) {
  ASSERT_TRUE(load_effects());
  start_effect("still", {1.0f, 0.5f}, false);
  game_clock += 10;
  update_effects();
  platform::texture_id spark = picture("spark"), star = picture("star02");
  picture("spark.png");  // a picture is known by its stem only
  set_draw_colour(rgba(1, 2, 3, 4));
  dev_.forget();
  draw_effects();
  auto draws = dev_.draws();
  ASSERT_EQ(draws.size(), 2u);
  // Types are drawn from the last to the first: the additive glow comes first.
  EXPECT_EQ(draws[0].blend, platform::dest_blend::one);
  EXPECT_EQ(draws[1].blend, platform::dest_blend::inv_src_alpha);
  EXPECT_EQ(draws[0].texture, star) << "star02.png binds \"star02\"";
  EXPECT_EQ(draws[1].texture, spark);
  // Size 64 at 1024 x 768 is 0.125 wide; the 32 x 16 frame makes it half as high.
  const auto& v = draws[1].v;
  EXPECT_NEAR(v[2].x - v[0].x, 0.125f, 1e-6f);
  EXPECT_NEAR(v[1].y - v[0].y, 0.0625f, 1e-6f);
  EXPECT_NEAR((v[0].x + v[3].x) / 2, 1.0f, 1e-5f);
  EXPECT_NEAR((v[0].y + v[3].y) / 2, 0.5f, 1e-5f);
  EXPECT_EQ(v[0].colour, 0x80FF0000u);
  EXPECT_EQ(dev_.blend, platform::dest_blend::inv_src_alpha);
  EXPECT_EQ(draw_colour, rgba());
}

TEST_F(Effects, ScaledStartMultipliesTheEmittersOwnScale) {
  ASSERT_TRUE(load_effects());
  int32_t h = start_effect_scaled("still", {1, 1}, 1.5f, false);
  EXPECT_FLOAT_EQ(Magic_GetScale(h), 1.5f);
  EXPECT_FLOAT_EQ(live_effects[0].scale, 1.0f);
  set_effect_position(h, {0.5f, 0.25f});
  game_clock += 10;
  update_effects();
  dev_.forget();
  draw_effects();
  auto draws = dev_.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NEAR(draws[1].v[2].x - draws[1].v[0].x, 0.1875f, 1e-5f);
  EXPECT_NEAR((draws[1].v[0].x + draws[1].v[3].x) / 2, 0.5f, 1e-5f);
}

// Each draw binds what the registry holds for a frame's picture then: one that
// came, changed its device texture (a reset) or went since the last draw.
TEST_F(Effects, ParticlePicturesFollowTheRegistryFromOneDrawToTheNext) {
  ASSERT_TRUE(load_effects());
  start_effect("still", {1.0f, 0.5f}, false);
  start_effect("still", {0.5f, 0.5f}, false);
  game_clock += 10;
  update_effects();
  auto bound = [&] {  // the dot's texture in each effect
    dev_.forget();
    draw_effects();
    auto draws = dev_.draws();
    EXPECT_EQ(draws.size(), 4u);
    return draws.size() == 4u ? std::vector<platform::texture_id>{draws[1].texture, draws[3].texture}
                              : std::vector<platform::texture_id>{};
  };
  using ids = std::vector<platform::texture_id>;
  EXPECT_EQ(bound(), (ids{0, 0})) << "not registered yet";
  const platform::texture_id first = picture("spark");
  EXPECT_EQ(bound(), (ids{first, first}));
  const platform::texture_id second = picture("star01");
  texture_registry["spark"].handle = second;
  EXPECT_EQ(bound(), (ids{second, second}));
  unload_textures("spark");
  EXPECT_EQ(bound(), (ids{0, 0})) << "unloaded";
  const platform::texture_id again = picture("spark");
  EXPECT_EQ(bound(), (ids{again, again})) << "registered again";
}

// A stopped effect's record leaves and the others keep their order, also where
// the handles came round and the list is no longer in handle order.
TEST_F(Effects, StopTakesOutItsRecordAndKeepsTheRestInOrder) {
  ASSERT_TRUE(load_effects());
  auto handles = [] {
    std::vector<int32_t> out;
    for (const auto& r : live_effects) out.push_back(r.handle);
    return out;
  };
  std::vector<int32_t> started;
  Magic_SetNextHandle(INT32_MAX - 2);
  for (int i = 0; i < 6; ++i) started.push_back(start_effect("still", {1, 1}, true));
  EXPECT_LT(started[5], started[0]) << "the handles came round";
  ASSERT_EQ(handles(), started);
  struct row {
    size_t stopped;  // index in `started`
    std::vector<size_t> left;
  } rows[] = {{3, {0, 1, 2, 4, 5}}, {0, {1, 2, 4, 5}}, {5, {1, 2, 4}}, {2, {1, 4}}, {1, {4}}, {4, {}}};
  for (const row& r : rows) {
    stop_effect(started[r.stopped]);
    std::vector<int32_t> expected;
    for (size_t i : r.left) expected.push_back(started[i]);
    EXPECT_EQ(handles(), expected) << "after stopping " << r.stopped;
  }
}
