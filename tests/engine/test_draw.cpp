/*
 * Checks the drawing operations by what reaches the device: corner positions, texture coordinates,
 * colour and bound texture. A null device stands in for the screen and records the calls; a test
 * forgets the record, draws, then compares the quad. The draw colour, the bound texture and the
 * texture registry are global and outlast a call, so they are set up before a test and put back
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/registries.h"
#include "platform/null_device.h"

namespace {

// Position on the logical screen and place in the texture. Four of them follow strip order:
// top-left, bottom-left, top-right, bottom-right.
struct corner {
  float x, y, u, v;
};

// Two textures with different handles, so a test can tell which one a quad was drawn with.
struct Draw : ::testing::Test {
  platform::null_device dev;
  platform::texture_id pic = 0, bolt = 0;

  void SetUp() override {
    platform::set_current_device(&dev);
    static const uint8_t px[4] = {255, 255, 255, 255};
    pic = dev.create_texture(1, 1, px);
    bolt = dev.create_texture(1, 1, px);
    texture_registry["pic"].handle = pic;
    // draw_lighting_frame takes no texture name; its quads use the one registered here.
    texture_registry["lighting1"].handle = bolt;
    // Setting up must not count among the calls a test looks at.
    dev.forget();
  }
  void TearDown() override {
    set_draw_colour(rgba());
    clear_registries();
    // dev ends with the fixture, so the global pointer must not outlive it.
    platform::set_current_device(nullptr);
  }

  // The one quad drawn since the last forget(), checked corner by corner.
  void expect_quad(const std::string& what, const corner (&want)[4], uint32_t argb,
                   platform::texture_id texture) {
    auto draws = dev.draws();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(draws.size(), 1u) << what;
    const auto& d = draws[0];
    EXPECT_EQ(d.texture, texture) << what;
    for (int i = 0; i < 4; ++i) {
      const auto& v = d.v[i];
      EXPECT_NEAR(v.x, want[i].x, 1e-6) << what << " corner " << i;
      EXPECT_NEAR(v.y, want[i].y, 1e-6) << what << " corner " << i;
      // Texture coordinates must match exactly, so callers use fractions that float holds exactly,
      // such as 0.25; positions get a tolerance for the rounding of sums and rotations.
      EXPECT_EQ(v.u, want[i].u) << what << " corner " << i;
      EXPECT_EQ(v.v, want[i].v) << what << " corner " << i;
      EXPECT_EQ(v.z, -1.125f) << what << " corner " << i;
      EXPECT_EQ(v.colour, argb) << what << " corner " << i;
    }
  }
};

TEST(Rgba, ConvertsToAndFromArgb) {
  EXPECT_EQ(rgba().argb(), 0xFFFFFFFFu);
  // Alpha defaults to 255 and takes the top byte, followed by red, green and blue.
  EXPECT_EQ(rgba(1, 2, 3).argb(), 0xFF010203u);
  const uint32_t argb = rgba(255, 0, 0, 128).argb();
  EXPECT_EQ(argb, 0x80FF0000u);
  const rgba back = rgba::from_argb(argb);
  EXPECT_EQ(back.r, 255);
  EXPECT_EQ(back.g, 0);
  EXPECT_EQ(back.b, 0);
  EXPECT_EQ(back.a, 128);
  EXPECT_EQ(rgba::from_argb(0x12345678u), rgba(0x34, 0x56, 0x78, 0x12));
}

TEST_F(Draw, EveryOperationBuildsItsCornersInStripOrder) {
  const rgba red(255, 0, 0, 128);
  const uint32_t red_argb = 0x80FF0000u;
  // Differs from red in every channel, which shows whether an operation took the colour it was
  // given or the current draw colour.
  const rgba tint(10, 20, 30, 40);
  const uint32_t tint_argb = tint.argb();
  // Positive angles turn counter-clockwise on the screen. At 90 degrees about (x, y) the
  // bottom-left corner goes to (x + h, y) and the top-right to (x, y - w), which is (0.25, 0). A
  // tilted sprite is turned first, then its height above the pivot shrinks to 0.82: the same
  // corner lands at y = 0.5 - 0.82 * 0.5 = 0.09.
  const float x = 0.25f, y = 0.5f, w = 0.5f, h = 0.25f;
  struct row {
    std::string what;
    std::function<void()> draw;
    corner want[4];
    uint32_t argb;
    platform::texture_id texture;  // what is bound when the quad is drawn
  };
  // pic stays bound for the texture-less operations: each one draws with it.
  const std::vector<row> rows = {
      {"texture", [&] { draw_texture("pic", red, x, y, w, h); },
       {{x, y, 0, 0}, {x, y + h, 0, 1}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}}, red_argb, pic},
      {"texture whole screen", [&] { draw_texture("pic", red, 0, 0, 2, 1.5f); },
       {{0, 0, 0, 0}, {0, 1.5f, 0, 1}, {2, 0, 1, 0}, {2, 1.5f, 1, 1}}, red_argb, pic},
      {"centered", [&] { draw_texture_centered("pic", red, 1, 0.75f, w, h); },
       {{0.75f, 0.625f, 0, 0}, {0.75f, 0.875f, 0, 1}, {1.25f, 0.625f, 1, 0}, {1.25f, 0.875f, 1, 1}},
       red_argb, pic},
      {"uv", [&] { draw_texture_uv("pic", red, x, y, w, h, 0.25f, 0.5f, 0.125f, 0.5f); },
       {{x, y, 0.25f, 0.5f}, {x, y + h, 0.25f, 1}, {x + w, y, 0.375f, 0.5f}, {x + w, y + h, 0.375f, 1}},
       red_argb, pic},
      {"strip unturned", [&] { draw_texture_strip("pic", x, y, w, h, 0.5f, 0.25f, 9, 9, 0, red); },
       {{x, y, 0.5f, 0}, {x, y + h, 0.5f, 1}, {x + w, y, 0.75f, 0}, {x + w, y + h, 0.75f, 1}},
       red_argb, pic},
      // At 90 degrees about the top-left corner the right edge comes to lie above the pivot.
      {"strip 90", [&] { draw_texture_strip("pic", x, y, w, h, 0, 1, x, y, 90, red); },
       {{x, y, 0, 0}, {x + h, y, 0, 1}, {x, y - w, 1, 0}, {x + h, y - w, 1, 1}}, red_argb, pic},
      {"sprite rotated 0", [&] { draw_sprite_rotated(x, y, 1, 1, "pic", w, h, 0); },
       {{x, y, 0, 0}, {x, y + h, 0, 1}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}}, tint_argb, pic},
      {"sprite rotated 180", [&] { draw_sprite_rotated(x, y, x + w / 2, y + h / 2, "pic", w, h, 180); },
       {{x + w, y + h, 0, 0}, {x + w, y, 0, 1}, {x, y + h, 1, 0}, {x, y, 1, 1}}, tint_argb, pic},
      // Tilted: x stays, the vertical distance to the pivot (0.75) is squashed to 0.82 of it.
      {"sprite tilted 0", [&] { draw_sprite_tilted(x, y, x, 0.75f, "pic", w, h, 0); },
       {{x, 0.75f - 0.82f * 0.25f, 0, 0}, {x, 0.75f, 0, 1}, {x + w, 0.75f - 0.82f * 0.25f, 1, 0},
        {x + w, 0.75f, 1, 1}}, tint_argb, pic},
      {"sprite tilted 90", [&] { draw_sprite_tilted(x, y, x, y, "pic", w, h, 90); },
       {{x, y, 0, 0}, {x + h, y, 0, 1}, {x, y - 0.82f * w, 1, 0}, {x + h, y - 0.82f * w, 1, 1}},
       tint_argb, pic},
      {"quad uv", [&] { draw_quad_uv(x, y, w, h, 0.5f, 0, 0.5f, 0.25f); },
       {{x, y, 0.5f, 0}, {x, y + h, 0.5f, 0.25f}, {x + w, y, 1, 0}, {x + w, y + h, 1, 0.25f}},
       tint_argb, pic},
      {"quad coloured", [&] { draw_quad_coloured(red, x, y, w, h, 0, 0.5f, 0.25f, 0.5f); },
       {{x, y, 0, 0.5f}, {x, y + h, 0, 1}, {x + w, y, 0.25f, 0.5f}, {x + w, y + h, 0.25f, 1}},
       red_argb, pic},
      {"quad rotated -90", [&] { draw_quad_rotated(red, x, y, w, h, x, y, -90); },
       {{x, y, 0, 0}, {x - h, y, 0, 1}, {x, y + w, 1, 0}, {x - h, y + w, 1, 1}}, red_argb, pic},
      {"missing name", [&] { draw_texture("nothing", red, x, y, w, h); },
       {{x, y, 0, 0}, {x, y + h, 0, 1}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}}, red_argb, 0},
  };
  for (const auto& r : rows) {
    set_draw_colour(tint);
    // Bound anew for each row, since a row can leave another texture behind: an unknown name binds
    // 0 and still draws its quad. Forgetting comes after this, so the record holds just the row's
    // own calls.
    set_texture("pic");
    dev.forget();
    r.draw();
    expect_quad(r.what, r.want, r.argb, r.texture);
  }
}

TEST_F(Draw, NamedOperationsBindOnceAndTheOthersBindNothing) {
  draw_texture("pic", rgba(), 0, 0, 1, 1);
  draw_sprite_tilted(0, 0, 0, 0, "pic", 1, 1, 30);
  draw_sheet_frame(rgba(), "pic", 0, 0, 1, 1, 2, 2, 4, 0.5f);
  // One bind per named call, even though the texture is the same each time.
  EXPECT_EQ(dev.count(platform::recorded_call::bind_texture), 3);
  dev.forget();
  draw_quad_uv(0, 0, 1, 1, 0, 0, 1, 1);
  draw_quad_coloured(rgba(), 0, 0, 1, 1, 0, 0, 1, 1);
  draw_quad_rotated(rgba(), 0, 0, 1, 1, 0, 0, 45);
  // These draw with whatever was bound last, so their caller has to bind a texture first.
  EXPECT_EQ(dev.count(platform::recorded_call::bind_texture), 0);
  EXPECT_EQ(dev.count(platform::recorded_call::draw), 3);
}

TEST_F(Draw, DrawColourStartsWhiteAndColoursTheArgumentlessOperations) {
  // Holds after other tests too, because TearDown puts white back.
  EXPECT_EQ(draw_colour, rgba(255, 255, 255, 255));
  set_draw_colour(rgba(1, 2, 3, 4));
  draw_sprite_rotated(0, 0, 0, 0, "pic", 1, 1, 0);
  EXPECT_EQ(dev.draws()[0].v[3].colour, 0x04010203u);
}

// progress 0, just below 1, and 1 for each frame rule.
const float just_below_one = std::nextafter(1.0f, 0.0f);

TEST_F(Draw, CenteredSheetFrameWrapsToFrameZeroAtTheEnd) {
  struct {
    float progress, u;
  } cases[] = {{0, 0}, {0.5f, 0.5f}, {just_below_one, 0.75f}, {1, 0}};
  for (auto c : cases) {
    dev.forget();
    // The size comes first here and the centre after the name: 0.5 by 0.25 around (1, 1). Of 4
    // columns and 2 rows, row 1 is used, so v runs from 0.5 to 1. The frame is progress * 4
    // rounded down, modulo 4: just below 1 gives 3 and u = 0.75, while 1 gives 4 and so 0.
    draw_sheet_frame_centered(0.5f, 0.25f, "pic", 1, 1, 4, 2, 1, c.progress, rgba());
    const corner want[4] = {{0.75f, 0.875f, c.u, 0.5f},
                            {0.75f, 1.125f, c.u, 1},
                            {1.25f, 0.875f, c.u + 0.25f, 0.5f},
                            {1.25f, 1.125f, c.u + 0.25f, 1}};
    expect_quad("progress " + std::to_string(c.progress), want, 0xFFFFFFFFu, pic);
  }
}

TEST_F(Draw, SheetFrameCountsRowByRowAndRunsOneRowPastTheEnd) {
  struct {
    float progress, u, v;
  } cases[] = {{0, 0, 0}, {0.5f, 0, 0.5f}, {just_below_one, 0.75f, 0.5f}, {1, 0, 1}};
  for (auto c : cases) {
    dev.forget();
    // The frame is progress * 8 rounded down, with 4 to a row. Progress 0.5 gives frame 4, column
    // 0 of row 1. At 1 it is frame 8, which is not brought back to 0: it falls in row 2, below the
    // sheet, with v from 1 to 1.5.
    draw_sheet_frame(rgba(), "pic", 0.1f, 0.2f, 0.4f, 0.3f, 4, 2, 8, c.progress);
    const corner want[4] = {{0.1f, 0.2f, c.u, c.v},
                            {0.1f, 0.5f, c.u, c.v + 0.5f},
                            {0.5f, 0.2f, c.u + 0.25f, c.v},
                            {0.5f, 0.5f, c.u + 0.25f, c.v + 0.5f}};
    expect_quad("progress " + std::to_string(c.progress), want, 0xFFFFFFFFu, pic);
  }
}

TEST_F(Draw, SheetFrameOfAZeroLengthTimerAtItsStartIsFrameZero) {
  // 0 / 0: the progress of a timer with duration 0 read at its start.
  draw_sheet_frame(rgba(), "pic", 0.1f, 0.2f, 0.4f, 0.3f, 4, 2, 8, std::nanf(""));
  // The same corners as at progress 0.
  const corner want[4] = {{0.1f, 0.2f, 0, 0}, {0.1f, 0.5f, 0, 0.5f}, {0.5f, 0.2f, 0.25f, 0},
                          {0.5f, 0.5f, 0.25f, 0.5f}};
  expect_quad("NaN progress", want, 0xFFFFFFFFu, pic);
}

TEST_F(Draw, LightingFrameTakesOneOfFiveStripsAndWrapsAtTheEnd) {
  struct {
    float progress, u;
  } cases[] = {{0, 0}, {0.5f, 0.4f}, {just_below_one, 0.8f}, {1, 1.0f}};
  for (auto c : cases) {
    dev.forget();
    // The strip is progress * 5 rounded down, each 0.2 wide: 0.5 gives strip 2 and u = 0.4. At
    // progress 1 the coordinates run on, from 1.0 to 1.2, instead of returning to 0.
    draw_lighting_frame(0.5f, 0.25f, 0.6f, 0, 0, 0, rgba(9, 8, 7, 6), c.progress);
    const float u0 = 0.2f * (c.u / 0.2f);  // the same float product the draw computes
    const corner want[4] = {{0.5f, 0.25f, u0, 0},
                            {0.5f, 0.85f, u0, 1},
                            {0.62f, 0.25f, u0 + 0.2f, 0},
                            {0.62f, 0.85f, u0 + 0.2f, 1}};
    auto draws = dev.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, bolt);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(draws[0].v[i].x, want[i].x, 1e-6);
      EXPECT_NEAR(draws[0].v[i].y, want[i].y, 1e-6);
      // Steps of 0.2 are not exact in float, so u gets a tolerance here, which expect_quad does
      // not allow.
      EXPECT_NEAR(draws[0].v[i].u, want[i].u, 1e-6) << c.progress;
      EXPECT_EQ(draws[0].v[i].v, want[i].v);
      EXPECT_EQ(draws[0].v[i].colour, 0x06090807u);
    }
  }
}

TEST_F(Draw, LightingFrameIsTurnedAboutItsPivot) {
  draw_lighting_frame(1, 1, 0.5f, 1, 1, 90, rgba(), 0);
  // Kept in a local, because v refers into it.
  const auto drawn = dev.draws();
  const auto& v = drawn[0].v;
  // Bolt pointing down from the pivot turns to point right; its width turns upwards.
  EXPECT_NEAR(v[1].x, 1.5f, 1e-6);
  EXPECT_NEAR(v[1].y, 1.0f, 1e-6);
  EXPECT_NEAR(v[2].x, 1.0f, 1e-6);
  // The bolt is 0.12 wide at length 0.5, as it was at 0.6 in the test before, so its width does
  // not follow its length. Unturned, this corner lies at (1.12, 1).
  EXPECT_NEAR(v[2].y, 0.88f, 1e-6);
}

TEST_F(Draw, WithoutADeviceNothingHappens) {
  platform::set_current_device(nullptr);
  draw_texture("pic", rgba(), 0, 0, 1, 1);
  draw_quad_rotated(rgba(), 0, 0, 1, 1, 0, 0, 10);
  platform::set_current_device(&dev);
  // Looks at the whole record, so a stray bind would fail as well as a quad.
  EXPECT_TRUE(dev.calls.empty());
}

}  // namespace
