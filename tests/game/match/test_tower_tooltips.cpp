/*
 * Checks the text, pictures and visibility produced by hovering over the build button and the
 * three upgrade buttons. The fixture loads the shipped text templates and fills tower_types with
 * values derived from the row number, so an expected string can be computed from a type id alone.
 * A test puts a tower into the global selected_tower, calls a hover callback and reads the label
 * and images back. The choice of the effect line is also tested directly, without any elements.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bonus_fixture.h"
#include "game/match/tower_tooltips.h"

namespace {

// The position in this array is the row number from which the fixture derives price and damage.
// Type 111 is at index 4, so it costs 104 and does 24 damage. An upgrade's id is its parent's id
// with one digit appended: 1 to 12, 12 to 122, 122 to 1220.
constexpr int32_t tree[tower_type_count] = {1,   11,  12,  13,  111,  112,  113,  121,  122,  123,  131,
                                            132, 133, 1110, 1120, 1130, 1210, 1220, 1230, 1310, 1320, 1330};

// The file goes through "%s" as an argument, so its own percent directives are copied unexpanded.
// Text longer than the buffer is cut and still terminated, and a file that cannot be opened yields
// an empty template.
void load_shipped_template(const char* file, char (&out)[template_size]) {
  std::ifstream in(std::string(FROSTMARROW_ASSETS) + "/data/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::snprintf(out, template_size, "%s", text.str().c_str());
}

struct TowerTooltips : bonus_test {
  // Owned by the fixture; selected_tower only borrows it.
  tower* selected = nullptr;

  void SetUp() override {
    bonus_test::SetUp();
    load_shipped_template("towerhelp.s", towerhelp_format);
    load_shipped_template("towerhelp_short.s", towerhelp_short_format);
    // Row i: money 100 + i, damage 20 + i, range 0.45; no status powers.
    for (int32_t i = 0; i < tower_type_count; ++i) tower_types[i] = {tree[i], 20 + i, 0.45f, 500, 400, 300, 100 + i};
    tower_price = 77;
    // The elements start hidden, so finding one visible later proves that the hover showed it.
    for (const char* n : {"towerhelp", "towerhelptext", "towerhelp_img3", "towerhelp_img4", "towerhelp_img5"})
      find_any(n)->hide_now();
  }
  void TearDown() override {
    // The global lets go of the tower before it is deleted, so the base teardown never sees a
    // dangling pointer.
    selected_tower = nullptr;
    delete selected;
    bonus_test::TearDown();
  }

  static element* find_any(const char* name) {
    for (element* e : element_list)
      if (e->name == name) return e;
    return nullptr;
  }
  // Replaces the tower of the previous call. Equal type and next_type mean that no upgrade is
  // pending on it.
  void select(int32_t type) {
    delete selected;
    selected = new tower({1.0f, 0.75f});
    selected->type = selected->next_type = type;
    selected_tower = selected;
  }
  static std::string text() { return find_label("towerhelptext")->text; }
  // Index 0 to 2 maps to towerhelp_img3 to towerhelp_img5; the lower numbers belong to the build
  // tooltip.
  static image* picture(int i) { return find_image(("towerhelp_img" + std::to_string(3 + i)).c_str()); }
  static int row(int32_t id) {
    for (int i = 0; i < tower_type_count; ++i)
      if (tree[i] == id) return i;
    return -1;
  }
  // What the shipped templates make of a row and the lines given.
  static std::string long_text(int32_t id, int effect, int a, int b, int c) {
    const int i = row(id);
    // For id 12, row 2, this begins "Price 102  Damage 22  Range 45", the range being 0.45 shown
    // in hundredths. The four numbers then name the lines expected below it.
    return "Price " + std::to_string(100 + i) + "  Damage " + std::to_string(20 + i) + "  Range 45\nline " +
           std::to_string(effect) + "\nline " + std::to_string(a) + "\nline " + std::to_string(b) + "\nline " +
           std::to_string(c);
  }
  static std::string short_text(int32_t id, int effect, int a) {
    const int i = row(id);
    return "Price " + std::to_string(100 + i) + "  Damage " + std::to_string(20 + i) + "  Range 45\nline " +
           std::to_string(effect) + "\nline " + std::to_string(a);
  }
};

TEST_F(TowerTooltips, EffectLineByPowersThenByFamilyTheLaterTestWinning) {
  struct line_case {
    int32_t id, colding, poisson, shock;
    int32_t line;
  };
  const line_case cases[] = {
      {111, 0, 0, 0, 0}, {11, 5, 0, 0, 1}, {11, 5, 3, 0, 2}, {11, 5, 3, 1, 3}, {1, 0, 0, 2, 3},
      {12, 5, 3, 1, 4},  {121, 0, 0, 0, 4}, {1210, 0, 0, 0, 4}, {122, 0, 7, 0, 2},
      {13, 0, 0, 0, 5},  {131, 5, 0, 0, 5}, {1310, 0, 0, 1, 5}, {132, 5, 0, 0, 1},
  };
  for (const line_case& c : cases) {
    tower_type r;
    r.id = c.id;
    r.colding = c.colding;
    r.poisson = c.poisson;
    r.shock = c.shock;
    EXPECT_EQ(effect_line(r), c.line) << c.id << " " << c.colding << c.poisson << c.shock;
  }
}

TEST_F(TowerTooltips, BuildHoverExplainsTheBasicTowerAtTheCurrentPrice) {
  on_tower_build_focus();
  for (const char* n : {"towerhelp0", "towerhelptext0", "towerhelp_img0", "towerhelp_img1", "towerhelp_img2"})
    EXPECT_TRUE(find_any(n)->is_visible()) << n;
  EXPECT_EQ(find_image("towerhelp_img0")->texture1, "button_t_11");
  EXPECT_EQ(find_image("towerhelp_img2")->texture1, "button_t_13");
  // The price is tower_price, 77, and not the 100 of row 0, while damage 20 and range 45 do come
  // from that row.
  EXPECT_EQ(find_label("towerhelptext0")->text,
            "Price 77  Damage 20  Range 45\nline 0\nline 11\nline 4\nline 5");
}

TEST_F(TowerTooltips, UpgradeHoverByTheLevelOfTheUpgrade) {
  struct hover_case {
    int32_t selected_type;
    element_callback hover;
    std::string shown;
    const char* pictures[3];  // nullptr: hidden at once
  };
  // Every picture gets this name before the hover. Finding it on a visible picture means the hover
  // showed the image without giving it a new texture.
  const char* kept = "kept";
  // An upgrade to 11, 12 or 13 gets the long text and its three successors as pictures, in
  // descending order. One to 111, 122 or 133 gets the short text and a single picture. From 121
  // all three buttons describe 1210, but only the second uses the long text and shows the
  // pictures, with their old textures.
  const hover_case cases[] = {
      {1, on_upgrade1_focus, long_text(11, 0, 18, 19, 20), {"button_t_113", "button_t_112", "button_t_111"}},
      {1, on_upgrade2_focus, long_text(12, 4, 15, 16, 17), {"button_t_123", "button_t_122", "button_t_121"}},
      {1, on_upgrade3_focus, long_text(13, 5, 12, 13, 14), {"button_t_133", "button_t_132", "button_t_131"}},
      {11, on_upgrade1_focus, short_text(111, 0, 21), {"button_t_1110", nullptr, nullptr}},
      {12, on_upgrade2_focus, short_text(122, 0, 21), {"button_t_1220", nullptr, nullptr}},
      {13, on_upgrade3_focus, short_text(133, 0, 21), {"button_t_1330", nullptr, nullptr}},
      {121, on_upgrade1_focus, short_text(1210, 4, 0), {nullptr, nullptr, nullptr}},
      {121, on_upgrade2_focus, long_text(1210, 4, 15, 16, 17), {kept, kept, kept}},
      {121, on_upgrade3_focus, short_text(1210, 4, 0), {nullptr, nullptr, nullptr}},
  };
  for (const hover_case& c : cases) {
    select(c.selected_type);
    for (int i = 0; i < 3; ++i) {
      picture(i)->texture1 = kept;
      picture(i)->hide_now();
    }
    c.hover();
    const std::string what = std::to_string(c.selected_type);
    EXPECT_TRUE(find_any("towerhelp")->is_visible()) << what;
    EXPECT_TRUE(find_any("towerhelptext")->is_visible()) << what;
    EXPECT_EQ(text(), c.shown) << what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(picture(i)->is_visible(), c.pictures[i] != nullptr) << what << " picture " << i;
      if (c.pictures[i]) {
        EXPECT_EQ(picture(i)->texture1, c.pictures[i]) << what << " picture " << i;
      }
    }
  }
}

TEST_F(TowerTooltips, UpgradeHoverWithoutAnUpgradeToShowShowsNothing) {
  // A marker text: it must survive every hover, which shows that the label is not even rewritten
  // when there is nothing to explain.
  find_label("towerhelptext")->text = "before";
  for (int32_t type : {-1, 1110}) {  // no tower selected; a final form with nothing further
    if (type < 0) {
      selected_tower = nullptr;
    } else {
      select(type);
    }
    for (element_callback hover : {on_upgrade1_focus, on_upgrade2_focus, on_upgrade3_focus}) {
      hover();
      EXPECT_FALSE(find_any("towerhelp")->is_visible()) << type;
      EXPECT_FALSE(find_any("towerhelptext")->is_visible()) << type;
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(picture(i)->is_visible()) << type;
      EXPECT_EQ(text(), "before");
    }
  }
}

TEST_F(TowerTooltips, HostileTemplateIsShownNotObeyed) {
  const char hostile[] = "%s%n%d %d %d %s %s %s %s";
  // sizeof includes the terminating zero, so nothing of the shipped template remains readable
  // behind the new one.
  std::memcpy(towerhelp_short_format, hostile, sizeof hostile);
  select(11);
  on_upgrade1_focus();
  EXPECT_EQ(text(), "%s%n" + std::to_string(100 + row(111)) + " " + std::to_string(20 + row(111)) +
                        " 45 line 0 line 21 %s %s");
}

}  // namespace
