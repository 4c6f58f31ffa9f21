// A tutorial page through whole frames: the frame bobs the arrow while the panel
// is shown, the match stands still, and the panel's buttons, clicked with the
// pointer, go on to the next page and switch the tutorial off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/device_frame.h"
#include "engine/frame_hooks.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "game/game_hooks.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "tutorial_fixture.h"

namespace {

int32_t scene_clock = 0;
void game_update() { scene_clock = game_clock; }
void game_draw() {}

std::unique_ptr<platform::device> make_null_device() { return std::make_unique<platform::null_device>(); }

class TutorialFrames : public tutorial_test {
 protected:
  void SetUp() override {
    tutorial_test::SetUp();
    platform::set_window_system(&window);
    window.create("Frostmarrow", 1024, 768, false);
    set_device_factory(make_null_device);
    create_device();
    hooks = {};
    install_ui_hooks();
    install_game_hooks();
    register_scene("game", game_update, game_draw);
    hide_like_a_set_up();
    resume_clock();
  }
  // The panels and dialogs of the match screen, hidden at once as a set-up hides
  // them, so that none of them takes the pointer.
  static void hide_like_a_set_up() {
    for (const char* n : {"twr1", "twr2", "twr3", "win_continue", "lose_replay", "continue", "replay",
                          "settings", "exita", "back_set", "fullscreen", "bs0", "bs1"})
      find_button(n)->hide_now();
    for (const char* n : {"win_bg", "lose_bg", "gamemenu0", "gamemenu_lightsA", "gamemenu_lightsB",
                          "empty_bg", "gamemenuset", "check"})
      find_image(n)->hide_now();
    find_scroll("scroll0")->hide_now();
    find_scroll("scroll1")->hide_now();
  }
  void TearDown() override {
    clear_scenes();
    hooks = {};
    release_device();
    set_device_factory(nullptr);
    platform::set_window_system(nullptr);
    tutorial_test::TearDown();
  }

  void frame(bool left_down = false) {
    window.left = left_down;
    platform::advance_test_clock(16);
    run_frame();
  }
  // Shown as the element passes see it: on real time.
  static bool shown_now(element* e) {
    const int32_t game_time = game_clock;
    game_clock = real_time();
    const bool shown = e->is_shown();
    game_clock = game_time;
    return shown;
  }
  // Frames until the element is fully shown, at most two seconds of them.
  void frames_until_shown(element* e) {
    for (int i = 0; i < 125 && !shown_now(e); ++i) frame();
    ASSERT_TRUE(shown_now(e)) << e->name;
  }
  void click(button* b) {
    window.point_client(static_cast<int>((b->x + b->animposx + b->width / 2) * 512),
                        static_cast<int>((b->y + b->animposy + b->height / 2) * 512));
    frame(true);
    frame(false);
  }

  platform::scripted_window window;
};

TEST_F(TutorialFrames, PageThroughFramesAndClicks) {
  frame();
  show_help("data\\help\\1_intro.s");  // from the match set-up, on game time
  const int32_t held = scene_clock;

  image* arrow = find_image("arrow2");
  const float rest = arrow->y;
  bool moved_down = false, moved_up = false;
  for (int i = 0; i < 80; ++i) {
    frame();
    moved_down |= arrow->y > rest + 0.02f;
    moved_up |= arrow->y < rest - 0.02f;
  }
  EXPECT_TRUE(shown_now(find_image("help_bg")));
  EXPECT_TRUE(moved_down);
  EXPECT_TRUE(moved_up);
  EXPECT_EQ(scene_clock, held) << "the match stands still under the page";

  button* next = find_button("help_continue");
  frames_until_shown(next);
  click(next);
  EXPECT_EQ(help_index, 1);
  EXPECT_FALSE(next->is_visible()) << "the tower page waits for the game";
  EXPECT_TRUE(find_image("arrow0")->is_visible());
  EXPECT_EQ(scene_clock, held);

  button* off = find_button("help_disable");
  frames_until_shown(off);
  click(off);
  EXPECT_EQ(help_on, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(wave_gate.duration, 7000);
  // Clicked in the element pass, on real time, the page still hands the match
  // back where it stopped it: the time the page was up does not pass for the
  // match at once, and the next wave waits its whole gate of match time.
  frame();
  EXPECT_EQ(scene_clock, held + 16);
  EXPECT_EQ(clock_diff(scene_clock, wave_gate.start), 16);

  const float left_at = arrow->y;
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(arrow->y, left_at);
}

}  // namespace
