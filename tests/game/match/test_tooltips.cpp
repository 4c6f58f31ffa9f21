// The tooltip hiders over the shipped "ingame" layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/tooltips.h"
#include "tutorial_fixture.h"

namespace {

using Tooltips = tutorial_test;

// Scans element_list in order and gives the first element of that name, whatever its kind, so one
// helper serves both images and labels. The result is nullptr when no name matches.
element* find_any(const std::string& name) {
  for (element* e : element_list)
    if (e->name == name) return e;
  return nullptr;
}

struct hider_case {
  element_callback hide;
  std::vector<std::string> names;
  bool only_visible;  // hidden elements keep their fade untouched
};

const hider_case hiders[] = {
    {on_bonus0_leave, {"bonus_help0", "bonus_text0"}, false},
    {on_bonus1_leave, {"bonus_help1", "bonus_text1"}, false},
    {on_bonus2_leave, {"bonus_help2", "bonus_text2"}, false},
    {on_bonus3_leave, {"bonus_help3", "bonus_text3"}, false},
    {on_tower_build_leave, {"towerhelp0", "towerhelptext0", "towerhelp_img0", "towerhelp_img1", "towerhelp_img2"},
     false},
    {hide_tower_upgrade_help,
     {"towerhelp", "towerhelptext", "towerhelp_img3", "towerhelp_img4", "towerhelp_img5"}, true},
};

TEST_F(Tooltips, EachHiderFadesOutItsPanel) {
  for (const hider_case& c : hiders) {
    for (const std::string& n : c.names) {
      element* e = find_any(n);
      ASSERT_NE(e, nullptr) << n;
      e->show_now();
    }
    // Time moves on before the hider runs, so a fade start stamped now cannot be mistaken for a
    // value left from showing the element.
    game_clock += 100;
    c.hide();
    for (const std::string& n : c.names) {
      element* e = find_any(n);
      EXPECT_FALSE(e->is_visible()) << n;
      // The start already contains the element's own delay, so elements of one panel may begin
      // fading at different times.
      EXPECT_EQ(e->anim.start, game_clock + e->anim.delay) << n << ": fade armed now";
    }
  }
  // Nothing else was touched: the help panel and the other tooltips stay hidden at once.
  EXPECT_EQ(find_image("help_bg")->anim.start, -1);
}

TEST_F(Tooltips, OnlyTheUpgradeHiderLeavesHiddenElementsAlone) {
  for (const hider_case& c : hiders) {
    for (const std::string& n : c.names) find_any(n)->hide_now();
    game_clock += 100;
    c.hide();
    // Two booleans are compared. A start of -1 means no fade was armed: the upgrade hider must
    // leave it so, while the others must arm one even on an element that is already hidden.
    for (const std::string& n : c.names)
      EXPECT_EQ(find_any(n)->anim.start == -1, c.only_visible) << n;
  }
}

}  // namespace
