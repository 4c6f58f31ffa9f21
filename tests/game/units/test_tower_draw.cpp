// A tower's picture on the null device, every picture told apart by its texture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/registries.h"
#include "game/units/tower.h"
#include "platform/null_device.h"
#include "tower_fixture.h"

namespace {

// Gives each picture a texture of its own on a recording device and keeps the way back from
// texture id to name. A test draws a tower through drawn() and reads which pictures came out, in
// what order, where and in what colour.
struct TowerDraw : tower_fixture::Towers {
  platform::null_device dev;
  std::map<platform::texture_id, std::string> names;

  void SetUp() override {
    Towers::SetUp();
    platform::set_current_device(&dev);
    // One pixel is enough, since the tests look at texture ids, corners and colours and not at
    // image content.
    static const uint8_t px[4] = {255, 255, 255, 255};
    std::vector<std::string> textures = {"shadow", "tower_st", "star_111u", "star_121u", "star_131u"};
    for (int32_t type : tower_fixture::all_types) textures.push_back(tower_picture(type));
    for (const std::string& n : textures) {
      auto id = dev.create_texture(1, 1, px);
      texture_registry[n].handle = id;
      names[id] = n;
    }
  }
  // The registry's handles belong to this test's device, so they are dropped before it goes. The
  // draw colour is reset because it outlives the test.
  void TearDown() override {
    clear_registries();
    set_draw_colour(rgba());
    platform::set_current_device(nullptr);
    Towers::TearDown();
  }

  // Position and size on the screen, then the same for the part of the texture shown, taken from
  // the opposite corners v[0] and v[3].
  struct quad {
    std::string name;
    float x, y, w, h, u, v, du, dv;
    uint32_t colour;
  };
  std::vector<quad> drawn(tower& t, int pass = 1) {
    // Drops the draws of earlier calls, so the result holds this one call's pictures.
    dev.forget();
    t.draw(pass);
    std::vector<quad> out;
    // A texture that was not registered comes out with an empty name, which fails the comparison
    // of names.
    for (const auto& d : dev.draws())
      out.push_back({names[d.texture], d.v[0].x, d.v[0].y, d.v[3].x - d.v[0].x, d.v[3].y - d.v[0].y,
                     d.v[0].u, d.v[0].v, d.v[3].u - d.v[0].u, d.v[3].v - d.v[0].v, d.v[0].colour});
    return out;
  }
  static std::vector<std::string> names_of(const std::vector<quad>& q) {
    std::vector<std::string> n;
    for (const auto& d : q) n.push_back(d.name);
    return n;
  }
  // The sheet frame shown: its column and row.
  static int column(const quad& q) { return int(q.u / q.du + 0.5f); }
  // dv is the height of one frame, so v / dv counts the rows above it: 0.625 / 0.125 gives row 5.
  // The half rounds to the nearest row against float error.
  static int sheet_row(const quad& q) { return int(q.v / q.dv + 0.5f); }
  // The shot animation `ms` into its run.
  static void shot_played(tower& t, int32_t ms) { t.shot_anim.start = game_clock - ms; }
};

using pictures = std::vector<std::string>;

TEST_F(TowerDraw, ATowerTheElfWorksOnIsInvisible) {
  tower& site = make_tower();
  site.active = 0;
  EXPECT_TRUE(drawn(site).empty());
  tower& t = tower_of(1210);
  t.active = 0;
  EXPECT_TRUE(drawn(t).empty());
}

TEST_F(TowerDraw, ABuildingSiteShowsItsFoundationAndAPaleBasicTowerInAnyPass) {
  tower& site = make_tower({1.0f, 0.75f});
  for (int pass : {1, 0}) {
    auto q = drawn(site, pass);
    ASSERT_EQ(names_of(q), (pictures{"tower_st", "1_0"})) << "no shadow";
    for (const quad& d : q) EXPECT_EQ(d.colour, rgba(200, 200, 210, 150).argb());
    // Half the width of 0.0808 left of the point, so the foundation is centred across; its middle
    // lies 0.0213 above the point.
    EXPECT_NEAR(q[0].x, 1.0f - 0.0404f, 1e-6);
    EXPECT_NEAR(q[0].y, 0.75f - 0.0213f - 0.04646f, 1e-6);
    EXPECT_NEAR(q[0].w, 0.0808f, 1e-6);
    EXPECT_NEAR(q[0].h, 0.09292f, 1e-6);
    EXPECT_NEAR(q[1].x + q[1].w / 2, 1.0f, 1e-6);
    EXPECT_NEAR(q[1].y + q[1].h / 2, 0.75f - 0.0951f, 1e-6);
    EXPECT_NEAR(q[1].w, 0.1761f, 1e-6);
  }
}

TEST_F(TowerDraw, TheBasicTowerIsTintedAndLaterTypesWhiteTranslucentOutsidePassOne) {
  struct row {
    int32_t type;
    int pass;
    pictures shown;
    rgba foundation, picture;
  };
  // Pass 0 leaves out the shadow, and passes other than 1 lower the alpha of foundation and
  // picture to 100. Type 11 keeps the tinted foundation under a white picture.
  const row rows[] = {
      {1, 1, {"shadow", "tower_st", "1_0"}, rgba(200, 200, 210, 255), rgba(200, 200, 210, 255)},
      {1, 0, {"tower_st", "1_0"}, rgba(200, 200, 210, 100), rgba(200, 200, 210, 100)},
      {11, 1, {"shadow", "tower_st", "1_1"}, rgba(200, 200, 210, 255), rgba(255, 255, 255, 255)},
      {123, 2, {"shadow", "tower_st", "1_2_3"}, rgba(200, 200, 210, 100), rgba(255, 255, 255, 100)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " in pass " << r.pass);
    tower& t = tower_of(r.type, {0.5f, 0.5f});
    auto q = drawn(t, r.pass);
    ASSERT_EQ(names_of(q), r.shown);
    if (r.pass != 0) {
      EXPECT_EQ(q[0].colour, rgba(255, 255, 255, 255).argb()) << "the shadow is opaque";
      EXPECT_NEAR(q[0].x, 0.5f - 0.0209f - 0.066728f, 1e-6);
      EXPECT_NEAR(q[0].y, 0.5f - 0.0106f - 0.0439f, 1e-6);
      EXPECT_NEAR(q[0].w, 0.133456f, 1e-6);
      EXPECT_NEAR(q[0].h, 0.0878f, 1e-6);
    }
    // Counted from the end, because without the shadow the foundation moves from index 1 to index
    // 0.
    EXPECT_EQ(q[q.size() - 2].colour, r.foundation.argb());
    EXPECT_EQ(q.back().colour, r.picture.argb());
  }
}

TEST_F(TowerDraw, SheetRowsFollowTheFacing) {
  struct row {
    int32_t type;
    int32_t dir;
    int sheet_line;
  };
  // Three layouts: the 12 line has two rows chosen by whether the facing is odd (5 gives 1, 4
  // gives 0), 113 and 1330 have a row for each facing, and 13 and 1320 stay on row 0.
  for (row r : {row{12, 5, 1}, row{12, 4, 0}, row{1210, 3, 1}, row{113, 5, 5}, row{1330, 7, 7},
                row{13, 6, 0}, row{1320, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << r.type << " facing " << r.dir);
    tower& t = tower_of(r.type);
    t.dir = r.dir;
    auto q = drawn(t);
    // At least three, since 1210 also draws its star after the picture.
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q[2].name, tower_picture(r.type));
    EXPECT_EQ(sheet_row(q[2]), r.sheet_line);
  }
}

TEST_F(TowerDraw, ASheetPlaysOnceAfterAShotAndRocketSheetsRunBackwards) {
  struct row {
    int32_t type;
    int32_t ms;  // into the 400 ms animation; -1 before it starts, 400 idle
    int frame;
  };
  // Type 113 shows eight frames of 50 ms, so 60 ms is frame 1 and 390 ms frame 7. Types 112 and
  // 122 have two of 200 ms: 112 starts on frame 1 and ends on 0, 122 goes the other way. Once the
  // 400 ms are over, each rests on frame 0.
  for (row r : {row{113, 0, 0}, row{113, 60, 1}, row{113, 390, 7}, row{113, 400, 0},
                row{112, 10, 1}, row{112, 190, 1}, row{112, 210, 0}, row{112, 400, 0},
                row{1120, 100, 1}, row{122, 100, 0}, row{122, 300, 1}, row{1220, 400, 0}}) {
    SCOPED_TRACE(testing::Message() << r.type << " at " << r.ms << " ms");
    tower& t = tower_of(r.type);
    shot_played(t, r.ms);
    auto q = drawn(t);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(column(q[2]), r.frame);
  }
}

TEST_F(TowerDraw, TheFinalSnowballTowersBlinkTheirStarsOncePerSecond) {
  for (int32_t type : {1110, 1210, 1310}) {
    SCOPED_TRACE(type);
    tower& t = tower_of(type);
    // Dropping the last digit gives the level-3 type: 1210 becomes 121, hence "star_121u".
    const std::string star = "star_" + std::to_string(type / 10) + "u";
    std::vector<int> frames;
    // Eight frames share the second, 125 ms each, so 130 ms is frame 1 and 500 ms frame 4. At 1130
    // ms the frame is 0 and not 1: the time past the second is not carried over.
    for (int32_t ms : {0, 130, 500, 990, 1000, 1130}) {
      // Set anew for each sample, as a draw past the end restarts the timer.
      t.star_timer.start = game_clock - ms;
      auto q = drawn(t);
      ASSERT_EQ(q.size(), 4u);
      EXPECT_EQ(q[3].name, star);
      EXPECT_EQ(sheet_row(q[3]), 0);
      frames.push_back(column(q[3]));
    }
    // At a second it shows frame 0 and starts again.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 4, 7, 0, 0}));
  }
}

TEST_F(TowerDraw, ATypeWithoutAPictureShowsOnlyShadowAndFoundation) {
  tower& t = tower_of(12);
  // Written directly, past set_type, so the tower keeps what type 12 gave it and just the picture
  // is missing.
  t.type = 1400;
  EXPECT_EQ(names_of(drawn(t)), (pictures{"shadow", "tower_st"}));
}

}  // namespace
