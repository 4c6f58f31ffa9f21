/*
 * Draws text through a recording device and compares the recorded quads with pen positions worked
 * out by hand. The fixture generates a small font description, writes it to a scratch folder,
 * registers it and loads it as "f0". A font takes its glyph sizes from the screen width when it is
 * added, so the width has to be set first. What set-up records is dropped, so a test sees the
 * device calls of its own drawing. The last test loads the shipped fonts without the fixture and
 * therefore clears the global lists itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/picture_fixtures.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "platform/null_device.h"

namespace {

// Glyph rectangles of the test font. At a window 1024 wide, sizex 128 and sizey 64 make a
// glyph of du 0.125, dv 0.25 exactly as wide as it is high; du 0.25 twice as wide.
struct cell {
  float u, v, du, dv;
};
const std::map<int, cell> test_glyphs = {
    {'a', {0.0f, 0.0f, 0.125f, 0.25f}},   {'b', {0.125f, 0.0f, 0.125f, 0.25f}},
    {'c', {0.25f, 0.0f, 0.125f, 0.25f}},  {'d', {0.375f, 0.0f, 0.125f, 0.25f}},
    {'e', {0.5f, 0.0f, 0.125f, 0.25f}},   {'f', {0.625f, 0.0f, 0.125f, 0.25f}},
    {'^', {0.75f, 0.0f, 0.125f, 0.25f}},  {'W', {0.0f, 0.25f, 0.25f, 0.25f}},
    {' ', {0.875f, 0.0f, 0.125f, 0.25f}},  // a blank is never drawn, whatever its row
    // 'z' has a width but no height.
    {'z', {0.25f, 0.25f, 0.125f, 0.0f}},
};

// Writes one row for each of the 256 character codes, as a row's position is its code. Codes
// missing from test_glyphs become rows of zeros, which load as glyphs without height.
std::string font_description() {
  std::ostringstream s;
  s << "font {\n  texture fonttex\n  sizex 128\n  sizey 64\n  data coords 256 4{\n";
  for (int i = 0; i < 256; ++i) {
    auto it = test_glyphs.find(i);
    cell c = it == test_glyphs.end() ? cell{0, 0, 0, 0} : it->second;
    // The extra digit leaves a value unchanged only if it is 0 or has a fraction: 0.125 becomes
    // 0.1250 and 0 becomes 00, but a cell value of 1 would be written as 10.
    s << "    " << c.u << "0 " << c.v << "0 " << c.du << "0 " << c.dv << "0\n";  // "0.50": floats
  }
  s << "  }\n}\n";
  return s.str();
}

constexpr float H = 0.0625f;  // glyph height used by the renderers below: 'a' is H wide
constexpr float gap = 0.001f;
// A blank moves the pen by the font's space width 0.01 plus the letter spacing 0.001, not by the
// width of its cell in the table.
constexpr float blank = 0.01f + 0.001f;

struct Fonts : ::testing::Test {
  platform::null_device dev;
  fixtures::scratch_folder dir;
  platform::texture_id tex = 0;

  void SetUp() override {
    platform::set_current_device(&dev);
    // Must come before add_font: the glyph widths are worked out from it there, and 'a' is as wide
    // as it is high only at 1024.
    screen_width = 1024;
    fixtures::write_text(dir.file("testfont.s"), font_description());
    register_datafiles("testfont", dir.program_folder().c_str());
    static const uint8_t px[4] = {255, 255, 255, 255};
    tex = dev.create_texture(1, 1, px);
    texture_registry["fonttex"].handle = tex;
    add_font("f0", "testfont");
    // Drops the calls recorded by set-up, so that calls[0] in a test is the first call of its own
    // drawing.
    dev.forget();
  }
  // The font list, the registries and the current device are globals that outlive the fixture,
  // while the device itself is a member and goes with it.
  void TearDown() override {
    clear_fonts();
    clear_registries();
    platform::set_current_device(nullptr);
  }

  struct pen {
    float x, y, w, h, u;
  };
  // The corners of a strip run top left, bottom left, top right, bottom right, so the width comes
  // from corner 2 and the height from corner 1. The left texture coordinate tells which glyph was
  // drawn.
  std::vector<pen> glyphs_drawn() const {
    std::vector<pen> out;
    for (const auto& d : dev.draws())
      out.push_back({d.v[0].x, d.v[0].y, d.v[2].x - d.v[0].x, d.v[1].y - d.v[0].y, d.v[0].u});
    return out;
  }
};

TEST_F(Fonts, DescriptionGivesTextureSizesAndGlyphs) {
  font* f = find_font("f0");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->texture, "fonttex");
  EXPECT_EQ(f->sizex, 128);
  EXPECT_EQ(f->sizey, 64);
  EXPECT_EQ(f->spacing, 0.001f);
  EXPECT_EQ(f->space_width, 0.01f);
  const glyph& w = f->glyphs['W'];
  EXPECT_EQ(w.u, 0.0f);
  EXPECT_EQ(w.v, 0.25f);
  EXPECT_EQ(w.du, 0.25f);
  EXPECT_EQ(w.dv, 0.25f);
  // The logical screen is 2 units wide, so 1024 pixels give 512 a unit: 128 / 512 * 0.25 = 0.0625
  // wide and 64 / 512 * 0.25 = 0.03125 high.
  EXPECT_FLOAT_EQ(w.w, 128 / 512.0f * 0.25f);
  EXPECT_FLOAT_EQ(w.h, 0.25f * (64 / 512.0f));
  EXPECT_EQ(f->glyphs[200].h, 0.0f);  // a row of zeros
  EXPECT_EQ(find_datafile("testfont")->file, nullptr);  // closed again
}

TEST_F(Fonts, GlyphSizesFollowTheWindowWidthAtBuildTime) {
  screen_width = 512;
  add_font("f1", "testfont");
  // With 256 pixels a unit 'a' is 128 / 256 * 0.125 = 0.0625 wide. "f0" keeps the 0.03125 it was
  // built with, although the width has changed since.
  EXPECT_FLOAT_EQ(find_font("f1")->glyphs['a'].w, 2 * find_font("f0")->glyphs['a'].w);
}

TEST_F(Fonts, FindComparesTheFirstLetterExactlyAndTheRestIgnoringCase) {
  add_font("fA", "testfont");
  EXPECT_NE(find_font("f0"), nullptr);
  EXPECT_EQ(find_font("F0"), nullptr);
  EXPECT_EQ(find_font(""), nullptr);
  EXPECT_EQ(find_font(nullptr), nullptr);
  EXPECT_EQ(find_font("fa"), font_list[1]);
  EXPECT_EQ(find_font("Fa"), nullptr);
  // A mere prefix of a name does not match.
  EXPECT_EQ(find_font("f"), nullptr);
}

TEST_F(Fonts, AFontWithoutItsFileIsAddedEmptyAndDrawsNothing) {
  // Two failures are covered: a registered name whose file cannot be opened and a name the
  // registry does not hold. Both still put a font in the list, so the lookup succeeds and drawing
  // has to cope with empty glyphs.
  register_datafiles("gone", dir.program_folder().c_str());  // registered, never written
  add_font("f1", "gone");
  add_font("f2", "unregistered");
  for (const char* n : {"f1", "f2"}) {
    font* f = find_font(n);
    ASSERT_NE(f, nullptr) << n;
    EXPECT_TRUE(f->texture.empty());
    for (const glyph& g : f->glyphs) EXPECT_EQ(g.h, 0.0f);
    dev.forget();
    draw_text_wrapped(n, "abc def", 0, 0, 1, H, rgba());
    draw_text_tail(n, "abc def", 0, 0, 1, H, rgba());
    EXPECT_TRUE(dev.draws().empty()) << n;
  }
  EXPECT_EQ(font_list.size(), 3u);
}

TEST_F(Fonts, ClearFontsEmptiesTheList) {
  add_font("f1", "testfont");
  clear_fonts();
  EXPECT_TRUE(font_list.empty());
  EXPECT_EQ(find_font("f0"), nullptr);
}

TEST_F(Fonts, WrappedTextBindsOnceAndSpacesTwoWords) {
  draw_text_wrapped("f0", "a b", 0.5f, 0.25f, 2, H, rgba(1, 2, 3, 4));
  EXPECT_EQ(dev.count(platform::recorded_call::bind_texture), 1);
  EXPECT_EQ(dev.calls[0].texture, tex);
  auto g = glyphs_drawn();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_FLOAT_EQ(g[0].x, 0.5f);
  // The pen passes 'a' and its spacing, then the blank and its spacing: 0.5 + 0.0625 + 0.001 +
  // 0.011 = 0.5745.
  EXPECT_FLOAT_EQ(g[1].x, 0.5f + H + 0.001f + 0.01f + 0.001f);
  EXPECT_EQ(g[0].y, 0.25f);
  EXPECT_EQ(g[1].y, 0.25f);
  EXPECT_FLOAT_EQ(g[0].w, H);
  EXPECT_FLOAT_EQ(g[0].h, H);
  EXPECT_EQ(g[1].u, 0.125f);  // 'b'
  // The arguments are red, green, blue, alpha, but the packed colour has alpha in its top byte.
  EXPECT_EQ(dev.draws()[0].v[0].colour, 0x04010203u);
}

TEST_F(Fonts, WrappedTextPositions) {
  const float after_aa_blank = 2 * (H + gap) + blank;  // pen offset where the second word starts
  struct row {
    const char* what;
    const char* text;
    float wrap;
    std::vector<std::pair<float, float>> pens;  // offsets from (x, y) of every drawn glyph
  };
  // after_aa_blank is 2 * 0.0635 + 0.011 = 0.138 and "bb" measures 2H = 0.125, without spacing. A
  // wrap of 0.264 leaves room for it, while 0.263 equals pen plus word and moves it down one H.
  const std::vector<row> rows = {
      {"second word fits", "aa bb", after_aa_blank + 2 * H + 0.001f,
       {{0, 0}, {H + gap, 0}, {after_aa_blank, 0}, {after_aa_blank + H + gap, 0}}},
      // The test is "wrap <= pen + word": touching the width wraps, and the blank's advance counts.
      {"second word at the width", "aa bb", after_aa_blank + 2 * H,
       {{0, 0}, {H + gap, 0}, {0, H}, {H + gap, H}}},
      {"long word stays on its line", "WWW", 0.01f, {{0, 0}, {2 * H + gap, 0}, {4 * H + 2 * gap, 0}}},
      {"two line breaks leave an empty line", "a\n\nb", 2, {{0, 0}, {0, 2 * H}}},
      {"break blank break leaves an empty line", "a\n \nb", 2, {{0, 0}, {0, 2 * H}}},
      {"blanks after a break still advance", "a\n  b", 2, {{0, 0}, {2 * blank, H}}},
      {"break at the end draws nothing", "a\n", 2, {{0, 0}}},
      {"caret is never drawn", "a^b", 2, {{0, 0}, {H + gap, 0}}},
      // "a^a" measures 3H with its caret: it no longer fits where 2H would.
      {"caret counts in the word measure", "aa a^a", after_aa_blank + 2.5f * H,
       {{0, 0}, {H + gap, 0}, {0, H}, {H + gap, H}}},
      {"zero-height glyph draws and advances nothing", "aza", 2, {{0, 0}, {H + gap, 0}}},
      {"empty text", "", 2, {}},
  };
  for (const auto& r : rows) {
    dev.forget();
    draw_text_wrapped("f0", r.text, 0.5f, 0.25f, r.wrap, H, rgba());
    auto g = glyphs_drawn();
    // Asserted rather than expected, as the loop below indexes r.pens by the glyphs drawn.
    ASSERT_EQ(g.size(), r.pens.size()) << r.what;
    for (size_t i = 0; i < g.size(); ++i) {
      EXPECT_NEAR(g[i].x, 0.5f + r.pens[i].first, 1e-6) << r.what << " glyph " << i;
      EXPECT_NEAR(g[i].y, 0.25f + r.pens[i].second, 1e-6) << r.what << " glyph " << i;
    }
  }
}

TEST_F(Fonts, TailShowsWhatFitsMeasuredFromTheEnd) {
  // Six equal glyphs, each advancing a; the sums are built the way the renderer adds them.
  const float a = H + gap;
  // The "exactly" rows depend on float equality, where 3 * a could differ in the last bit from
  // adding a three times and turn the result.
  const float two_a = a + a, three_a = two_a + a, four_a = three_a + a;
  struct row {
    const char* what;
    const char* text;
    float width;
    std::string shown;  // the glyphs drawn, in order
    float first_x = 0;  // pen offset of the first glyph drawn
  };
  // Widths are summed from the last glyph back, and the glyph that brings the sum up to the width
  // is left out. At exactly 4a the fourth from the end does so, which leaves "def"; just above 3a,
  // three still fit.
  const std::vector<row> rows = {
      {"narrower than the width", "abcdef", 1, "abcdef"},
      {"just above 3a", "abcdef", three_a + 0.0001f, "def"},
      {"exactly 4a", "abcdef", four_a, "def"},
      {"exactly 3a", "abcdef", three_a, "ef"},
      {"caret counts in the measure", "ab^c", three_a, "c"},
      // The cut falls after "c": the blank is kept and advances the pen.
      {"a blank measures as a blank", "abc d", two_a + 0.0001f, "d", blank},
  };
  for (const auto& r : rows) {
    dev.forget();
    draw_text_tail("f0", r.text, 0.5f, 0.25f, r.width, H, rgba());
    std::string shown;
    // The cells of 'a' to 'f' lie 0.125 apart in the top row, so u 0.375 gives 3 and 'd'. A caret
    // drawn by mistake would read as 'g' and fail the comparison.
    for (const auto& g : glyphs_drawn()) shown += char('a' + int(g.u / 0.125f));
    EXPECT_EQ(shown, r.shown) << r.what;
    auto g = glyphs_drawn();
    if (!g.empty()) {
      EXPECT_NEAR(g[0].x, 0.5f + r.first_x, 1e-6) << r.what;
    }
  }
}

TEST_F(Fonts, TailDrawsOneLineWithBlanksAndWithoutCarets) {
  draw_text_tail("f0", "a ^b", 0.5f, 0.25f, 2, H, rgba());
  auto g = glyphs_drawn();
  ASSERT_EQ(g.size(), 2u);
  // The caret before 'b' adds nothing to the pen; only 'a' and the blank do.
  EXPECT_NEAR(g[1].x, 0.5f + H + gap + blank, 1e-6);
  EXPECT_EQ(g[1].y, 0.25f);
  EXPECT_EQ(dev.count(platform::recorded_call::bind_texture), 1);
}

TEST_F(Fonts, NothingIsDrawnForMissingFontsOrTexts) {
  draw_text_wrapped("F0", "abc", 0, 0, 1, H, rgba());
  draw_text_wrapped(nullptr, "abc", 0, 0, 1, H, rgba());
  draw_text_wrapped("f0", nullptr, 0, 0, 1, H, rgba());
  draw_text_tail("nofont", "abc", 0, 0, 1, H, rgba());
  draw_text_tail(nullptr, "abc", 0, 0, 1, H, rgba());
  draw_text_tail("f0", nullptr, 0, 0, 1, H, rgba());
  draw_text_tail("f0", "", 0, 0, 1, H, rgba());
  // Checks all calls and not just draws: even the texture bind must be left out, also for the
  // empty text.
  EXPECT_TRUE(dev.calls.empty());
}

}  // namespace

namespace {

TEST(ShippedFonts, TheThreeBootFontsReadTheirDescriptions) {
  screen_width = 1024;
  register_datafiles("redfont, bluefont, textfont", FROSTMARROW_ASSETS "/data/");
  add_font("f0", "redfont");
  add_font("f1", "bluefont");
  add_font("f2", "textfont");
  for (const char* n : {"f0", "f1", "f2"}) {
    const font* f = find_font(n);
    ASSERT_NE(f, nullptr) << n;
    EXPECT_FALSE(f->texture.empty()) << n;
    EXPECT_GT(f->sizex, 0) << n;
    EXPECT_GT(f->sizey, 0) << n;
    // Samples both ends of the letter and digit ranges and two signs; each needs a visible size
    // and a cell that stays inside the texture.
    for (char c : std::string("AZaz09?!")) {
      const glyph& g = f->glyphs[static_cast<unsigned char>(c)];
      EXPECT_GT(g.h, 0.0f) << n << " '" << c << "'";
      EXPECT_GT(g.w, 0.0f) << n << " '" << c << "'";
      EXPECT_LE(g.u + g.du, 1.0f) << n << " '" << c << "'";
      EXPECT_LE(g.v + g.dv, 1.0f) << n << " '" << c << "'";
    }
  }
  clear_fonts();
  clear_registries();
}

}  // namespace
