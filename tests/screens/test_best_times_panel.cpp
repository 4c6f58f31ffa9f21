// The best-times panel lists the file's records anew each time it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/fonts.h"
#include "menu_fixture.h"
#include "screens/best_times.h"
#include "screens/best_times_panel.h"
#include "screens/profile_files.h"
#include "ui/widgets.h"

namespace {

// Builds the whole menu on the null device with the player's folder ready, so a test can plant a
// file, call the button's handler and read the labels.
class BestTimesPanel : public testing_support::menu_test {
 protected:
  void SetUp() override {
    menu_test::SetUp();
    init_profiles_folder();
    build_menu();
  }
  // snprintf cuts a name that is too long and still ends it with a zero.
  static score_record result(const char* name, int32_t h, int32_t m, int32_t s) {
    score_record r;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.hours = h;
    r.minutes = m;
    r.seconds = s;
    return r;
  }
  // Row i is two labels, the name in sc and the time in sct, joined here as in "bob 1:0:0".
  static std::string row(int i) {
    return find_label(("sc" + std::to_string(i)).c_str())->text + " " +
           find_label(("sct" + std::to_string(i)).c_str())->text;
  }
};

// The file holds ann, bob, cy in that order, which is not their rank. The panel has to sort them:
// 1:0:0, then 0:59:59, then 0:7:5.
TEST_F(BestTimesPanel, ListsTheRecordsBestFirst) {
  put("defaultplayer.dat",
      format_scores({result("ann", 0, 7, 5), result("bob", 1, 0, 0), result("cy", 0, 59, 59)}, 10));
  // Three records fill rows 0 to 2; row 3 must keep the text it had before the panel opened.
  std::string untouched = find_label("sc3")->text;
  on_scores();
  EXPECT_TRUE(find_image("sc_bg")->is_visible());
  EXPECT_TRUE(find_label("sct9")->is_visible());
  EXPECT_EQ(row(0), "bob 1:0:0");
  EXPECT_EQ(row(1), "cy 0:59:59");
  EXPECT_EQ(row(2), "ann 0:7:5");
  EXPECT_EQ(find_label("sc3")->text, untouched);

  // Still fading in: a click lists the file anew; once up, it only clicks.
  put("defaultplayer.dat", format_scores({result("dee", 2, 0, 0)}, 10));
  on_scores();
  EXPECT_EQ(row(0), "dee 2:0:0");
  settle();
  put("defaultplayer.dat", format_scores({result("eve", 3, 0, 0)}, 10));
  on_scores();
  EXPECT_EQ(row(0), "dee 2:0:0");
}

// The best-times panel gives way: the profiles panel hides it at once, and
// "game" takes its rows away.
TEST_F(BestTimesPanel, TheProfilesPanelHidesItAndGameTakesItsRowsAway) {
  put("defaultplayer.dat", format_scores({result("ann", 0, 7, 5), result("bob", 1, 0, 0)}, 10));
  // One visible picture is enough to count as shown, so a false result means that all three are
  // hidden. The rows below are judged the same way, over names and times.
  auto panel_shown = [] {
    for (const char* n : {"sc_bg", "sc_lightsA", "sc_lightsB"})
      if (find_image(n)->is_visible()) return true;
    return false;
  };
  auto rows_shown = [] {
    for (int i = 0; i < 10; ++i)
      if (find_label(("sc" + std::to_string(i)).c_str())->is_visible() ||
          find_label(("sct" + std::to_string(i)).c_str())->is_visible())
        return true;
    return false;
  };
  on_scores();
  settle();
  ASSERT_TRUE(panel_shown());
  ASSERT_TRUE(rows_shown());
  open_profiles_panel();
  EXPECT_FALSE(panel_shown()) << "at once";
  EXPECT_FALSE(rows_shown());

  // The screen is built anew so that the second half does not start with the profiles panel open.
  build_menu();
  on_scores();
  settle();
  ASSERT_TRUE(rows_shown());
  on_menu_game();
  // No frame runs between the click handler and this check, so the rows must vanish without a
  // fade.
  EXPECT_FALSE(rows_shown()) << "the campaign buttons take the rows' place";
}

// The longest name a player can type, in its widest letters, ends before the
// time of its row begins.
TEST_F(BestTimesPanel, ALongestTypedNameEndsBeforeItsTime) {
  // Glyph sizes are needed here, so the real font files are loaded.
  register_datafiles("redfont, bluefont, textfont", FROSTMARROW_ASSETS "/data/");
  add_font("f0", "redfont");
  add_font("f1", "bluefont");
  add_font("f2", "textfont");
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    label* name = find_label(("sc" + std::to_string(i)).c_str());
    label* time = find_label(("sct" + std::to_string(i)).c_str());
    const font* f = find_font(name->font.c_str());
    ASSERT_NE(f, nullptr);
    float widest = 0;
    // Tries each byte value that a profile name may contain. A glyph is scaled to the label's
    // height: at height 0.05, one 32 high and 24 wide takes 0.0375 plus the spacing. Glyphs of
    // height 0 are skipped, as the formula divides by it.
    for (int c = 0; c < 256; ++c) {
      const glyph& g = f->glyphs[c];
      if (profile_name_char_allowed(1, static_cast<uint8_t>(c)) && g.h != 0)
        widest = std::max(widest, name->height / g.h * g.w + f->spacing);
    }
    // The widest letter repeated up to the length limit is the upper bound for a typed name, so no
    // mix of letters can reach further.
    EXPECT_LE(name->x + widest * profile_name_limit, time->x);
  }
  // The fixture's TearDown makes no call to clear the fonts, so the test drops its own.
  clear_fonts();
}

}  // namespace
