/*
 * Checks how scenes are registered and found by name, and in what order the update and draw passes
 * call them. The callbacks take no arguments, so they report to one shared log, which the cases
 * compare with the expected sequence. Log and scene list are both global and are emptied before
 * each case. Some callbacks change the list while a pass is walking it, which pins down when a
 * change takes effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenes.h"

namespace {

std::vector<std::string> calls;

void note(const char* what) { calls.push_back(what); }

void a_update() { note("a.update"); }
void a_draw() { note("a.draw"); }
void b_update() { note("b.update"); }
void b_draw() { note("b.draw"); }
void c_update() { note("c.update"); }
void c_draw() { note("c.draw"); }

// Callbacks that switch scenes during a pass.
void stop_c() {
  note("stop_c");
  // Needs a registered scene "c": find_scene returns null for an unknown name, and the result is
  // used unchecked.
  find_scene("c")->active = 0;
}
void start_c() {
  note("start_c");
  find_scene("c")->active = 1;
}
void stop_a() {
  note("stop_a");
  find_scene("a")->active = 0;
}
void register_late() {
  note("register_late");
  // The draws are deliberately crossed, c_draw before b_draw, so the log shows registration order
  // and not alphabetical order.
  register_scene("late1", nullptr, c_draw);
  register_scene("late2", nullptr, b_draw);
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    clear_scenes();
  }
  void TearDown() override { clear_scenes(); }
};

TEST_F(SceneTest, RegisterAppendsActiveRecordsInOrder) {
  register_scene("base", a_update, a_draw);
  register_scene("logo", nullptr, b_draw);
  ASSERT_EQ(scene_list.size(), 2u);
  EXPECT_EQ(scene_list[0].active, 1);
  EXPECT_STREQ(scene_list[1].name, "logo");
  EXPECT_EQ(scene_list[1].update, nullptr);
}

TEST_F(SceneTest, FindIgnoresCaseAndTakesTheFirst) {
  register_scene("Menu", a_update, nullptr);
  register_scene("menu", b_update, nullptr);
  ASSERT_NE(find_scene("MENU"), nullptr);
  EXPECT_EQ(find_scene("MENU"), &scene_list[0]);
  EXPECT_EQ(find_scene("menu"), &scene_list[0]);
  // A prefix is not a match; the whole name has to agree.
  EXPECT_EQ(find_scene("men"), nullptr);
  EXPECT_EQ(find_scene("game"), nullptr);
  EXPECT_EQ(find_scene(nullptr), nullptr);
}

TEST_F(SceneTest, LongNamesAreCutTo31Characters) {
  std::string longname(40, 'x');
  register_scene(longname.c_str(), nullptr, nullptr);
  EXPECT_EQ(std::string(scene_list[0].name), std::string(31, 'x'));
  // The stored name is the cut one, so a lookup with exactly those 31 characters succeeds.
  EXPECT_NE(find_scene(std::string(31, 'x').c_str()), nullptr);
  register_scene(nullptr, nullptr, nullptr);
  EXPECT_STREQ(scene_list[1].name, "");
}

TEST_F(SceneTest, PassesRunActiveScenesInOrderUpdateThenDraw) {
  register_scene("a", a_update, a_draw);
  register_scene("b", b_update, nullptr);  // no draw: skipped in that pass only
  register_scene("c", c_update, c_draw);
  find_scene("a")->active = 0;
  update_scenes();
  draw_scenes();
  // Scene "a" is absent from both passes, and "b" only from the draw pass, where its callback is
  // null.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.update", "c.update", "c.draw"}));
}

// The active flag is read when the pass reaches a record, not when the pass starts. "a" can
// therefore still switch "c" on or off, while stopping itself comes too late for the current pass.
TEST_F(SceneTest, SwitchesDuringAPassActOnLaterRecords) {
  struct c {
    const char* what;
    scene_callback first_update;  // the update of the first scene, "a"
    int c_active_before;
    std::vector<std::string> want;
  };
  const std::vector<c> cases = {
      {"start a later scene", start_c, 0, {"start_c", "b.update", "c.update"}},
      {"stop a later scene", stop_c, 1, {"stop_c", "b.update"}},
      {"stop itself: no effect in this pass", stop_a, 1, {"stop_a", "b.update", "c.update"}},
  };
  for (const c& k : cases) {
    clear_scenes();
    calls.clear();
    register_scene("a", k.first_update, nullptr);
    register_scene("b", b_update, nullptr);
    register_scene("c", c_update, nullptr);
    find_scene("c")->active = k.c_active_before;
    update_scenes();
    EXPECT_EQ(calls, k.want) << k.what;
  }
}

TEST_F(SceneTest, SwitchingAnEarlierSceneWaitsForTheNextPass) {
  register_scene("a", a_update, nullptr);
  register_scene("b", stop_a, nullptr);
  update_scenes();
  update_scenes();
  // In the first pass "a" has already run when "b" stops it. The second pass skips "a", leaving
  // only the second "stop_a".
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "stop_a", "stop_a"}));
}

TEST_F(SceneTest, ScenesRegisteredDuringAPassRunLaterInThatPass) {
  register_scene("base", nullptr, nullptr);
  register_scene("logo", nullptr, register_late);
  // Kept across the registrations below: growing the list must not move existing records, or
  // pointers held by callers would dangle.
  scene* logo = find_scene("logo");
  draw_scenes();
  // The pass has to notice the list growing under it; a length taken at the start would miss both
  // late scenes.
  EXPECT_EQ(calls, (std::vector<std::string>{"register_late", "c.draw", "b.draw"}));
  // A record found before the registration is still the same record.
  EXPECT_EQ(logo, find_scene("logo"));
  EXPECT_STREQ(logo->name, "logo");
}

TEST_F(SceneTest, ClearEmptiesTheList) {
  register_scene("a", a_update, a_draw);
  clear_scenes();
  EXPECT_TRUE(scene_list.empty());
  EXPECT_EQ(find_scene("a"), nullptr);
  update_scenes();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
