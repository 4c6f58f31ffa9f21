#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/input.h"
#include "engine/main_window.h"
#include "platform/scripted_window.h"

namespace {

// A window whose left-button queries answer from a script, one answer per
// query, so a press and a release can fall between two polls.
class queried_window : public platform::scripted_window {
 public:
  std::deque<bool> left_answers;
  bool button_down(platform::mouse_button b) override {
    if (b == platform::mouse_button::left && !left_answers.empty()) {
      bool down = left_answers.front();
      left_answers.pop_front();
      return down;
    }
    return scripted_window::button_down(b);
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win.metrics = {3, 4, 20};
    frame_border_x = 3;
    frame_border_y = 4;
    caption_height = 20;
    win.x = 100;
    win.y = 50;
    win.client_w = 1000;
    win.client_h = 600;
    platform::set_window_system(&win);
  }
  void TearDown() override { platform::set_window_system(nullptr); }

  queried_window win;
};

struct frame_tests {
  bool pressed, released, down, up;
};

frame_tests read_left() { return {left_pressed(), left_released(), left_down(), left_up()}; }

TEST_F(InputTest, LeftButtonStateMachineOverFrames) {
  // Per frame: is the button down at the poll, and what the tests say after it.
  struct step {
    bool held;
    frame_tests want;
  };
  const std::vector<step> steps = {
      {false, {false, false, false, true}},  // first poll: previous 0, up
      {true, {true, false, true, false}},    // press
      {true, {false, false, true, false}},   // held: down only
      {true, {false, false, true, false}},
      {false, {false, true, false, true}},   // release
      {false, {false, false, false, true}},  // stays up
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    win.left = steps[i].held;
    poll_input();
    frame_tests got = read_left();
    EXPECT_EQ(got.pressed, steps[i].want.pressed) << "frame " << i;
    EXPECT_EQ(got.released, steps[i].want.released) << "frame " << i;
    EXPECT_EQ(got.down, steps[i].want.down) << "frame " << i;
    EXPECT_EQ(got.up, steps[i].want.up) << "frame " << i;
  }
}

TEST_F(InputTest, RightButtonReleaseShowsInOneFrame) {
  const std::vector<bool> held = {true, true, false, false};
  const std::vector<bool> released = {false, false, true, false};
  const std::vector<bool> down = {true, true, false, false};
  for (size_t i = 0; i < held.size(); ++i) {
    win.right = held[i];
    poll_input();
    EXPECT_EQ(right_released(), released[i]) << "frame " << i;
    EXPECT_EQ(right_down(), down[i]) << "frame " << i;
  }
}

TEST_F(InputTest, PressAndReleaseBetweenTwoPollsIsLost) {
  poll_input();  // up
  win.left_answers = {true, false};  // first query sees the press, second the release
  poll_input();
  EXPECT_EQ(left_button, 1);
  EXPECT_EQ(left_button_prev, 1);
  EXPECT_FALSE(left_pressed());
  EXPECT_FALSE(left_released());
  EXPECT_TRUE(left_up());
}

TEST_F(InputTest, ClearedButtonsShowNoPressOrReleaseUntilNextChange) {
  win.left = true;
  poll_input();
  poll_input();
  win.left = false;
  poll_input();  // a release, taken by a screen button
  ASSERT_TRUE(left_released());
  clear_buttons();
  EXPECT_FALSE(left_released());
  EXPECT_FALSE(left_up());
  EXPECT_FALSE(left_down());
  EXPECT_EQ(left_button_prev, 0);
  EXPECT_EQ(right_button, 0);

  // The next poll starts from previous 0: only the current state shows.
  win.left = true;
  poll_input();
  EXPECT_FALSE(left_pressed());
  EXPECT_TRUE(left_down());
  win.left = false;
  poll_input();
  EXPECT_TRUE(left_released());
}

TEST_F(InputTest, KeyReleasedConsumesOnlyItsOwnCode) {
  last_key_up = 27;
  EXPECT_FALSE(key_released(13));
  EXPECT_EQ(last_key_up, 27);
  EXPECT_TRUE(key_released(0x100 + 27));  // only the low byte counts
  EXPECT_EQ(last_key_up, 0);
  EXPECT_FALSE(key_released(27));

  last_key_up = 'A';
  clear_keys();
  EXPECT_FALSE(key_released('A'));
  // With no key waiting, asking for "no key" reports nothing.
  EXPECT_FALSE(key_released(0));
  EXPECT_FALSE(key_released(0x100));
}

TEST_F(InputTest, PointerPositionInPixelsAndLogicalUnits) {
  struct c {
    int cx, cy;        // pointer in client pixels
    float want_x, want_y;
  };
  const std::vector<c> cases = {
      {0, 1, 0.0f, 0.0025f},  {500, 300, 1.0f, 0.75f}, {1000, 600, 2.0f, 1.5f},
      {250, 150, 0.5f, 0.375f}, {1500, 900, 2.0f, 1.5f},  // outside right and below: clamped
      {-40, 10, 0.0f, 0.025f},
  };
  for (const c& k : cases) {
    win.point_client(k.cx, k.cy);
    poll_input();
    EXPECT_FLOAT_EQ(mouse_px, static_cast<float>(k.cx));
    EXPECT_FLOAT_EQ(mouse_py, static_cast<float>(k.cy));
    EXPECT_FLOAT_EQ(mouse_x(), k.want_x) << k.cx;
    EXPECT_FLOAT_EQ(mouse_y(), k.want_y) << k.cy;
  }
  EXPECT_FLOAT_EQ(client_width, 1000.0f);
  EXPECT_FLOAT_EQ(client_height, 600.0f);
  // Unclamped conversions; pixels are cut toward zero first.
  EXPECT_FLOAT_EQ(pixel_to_logical_x(1500.0f), 3.0f);
  EXPECT_FLOAT_EQ(pixel_to_logical_x(-250.0f), -0.5f);
  EXPECT_FLOAT_EQ(pixel_to_logical_x(250.9f), 0.5f);
  EXPECT_FLOAT_EQ(pixel_to_logical_y(-300.0f), -0.75f);
}

TEST_F(InputTest, FullScreenMetricsPutTheOriginAtTheWindowCorner) {
  win.metrics = {};
  frame_border_x = frame_border_y = caption_height = 0;
  win.point_client(10, 20);
  poll_input();
  EXPECT_FLOAT_EQ(mouse_px, 10.0f);
  EXPECT_FLOAT_EQ(mouse_py, 20.0f);
}

TEST_F(InputTest, SystemCursorShowsOnlyAboveTheClientArea) {
  win.point_client(300, 100);
  poll_input();
  EXPECT_TRUE(win.cursor_calls.empty());  // starts hidden, stays hidden
  EXPECT_EQ(system_cursor_shown, 0);

  win.point_client(300, -5);  // over the caption
  poll_input();
  poll_input();
  EXPECT_EQ(win.cursor_calls, std::vector<bool>{true});
  EXPECT_EQ(system_cursor_shown, 1);
  EXPECT_FLOAT_EQ(mouse_y(), 0.0f);

  win.point_client(300, 0);  // y 0 still counts as above
  poll_input();
  EXPECT_EQ(win.cursor_calls.size(), 1u);

  win.point_client(300, 1);
  poll_input();
  EXPECT_EQ(win.cursor_calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(system_cursor_shown, 0);
}

TEST_F(InputTest, ZeroSizeClientAreaKeepsTheLastPosition) {
  win.point_client(250, 150);
  poll_input();
  win.client_w = 0;
  win.client_h = 0;
  win.point_client(900, 500);
  win.left = true;
  poll_input();
  EXPECT_FLOAT_EQ(mouse_x(), 0.5f);
  EXPECT_FLOAT_EQ(mouse_y(), 0.375f);
  EXPECT_TRUE(left_pressed());  // buttons are still read
}

TEST_F(InputTest, HeldKeysAreAskedOfTheWindowAtTheCall) {
  win.held_keys = {112};
  EXPECT_TRUE(key_held(112));
  EXPECT_FALSE(key_held(123));
  win.held_keys.clear();
  EXPECT_FALSE(key_held(112)) << "not a state kept from a poll";
  win.held_keys = {0, 112 + 256};
  EXPECT_FALSE(key_held(0)) << "0 is no key";
  EXPECT_FALSE(key_held(112 + 256)) << "outside the key codes";
}

TEST(InputBeforeAnyPoll, LogicalPositionIsDefined) {
  // The state the program starts with (cases before this one in the same
  // process have polled a window).
  mouse_px = mouse_py = 0.0f;
  client_width = client_height = 0.0f;
  EXPECT_FLOAT_EQ(mouse_x(), 0.0f);
  EXPECT_FLOAT_EQ(mouse_y(), 0.0f);
  EXPECT_FLOAT_EQ(pixel_to_logical_x(100.0f), 0.0f);
}

}  // namespace

// Far more characters than a hand types between two frames: each frame takes
// the next, in order, and past the limit the oldest are dropped.
TEST_F(InputTest, TypedCharactersArriveOneAFrameInOrderUpToTheLimit) {
  clear_typed_input();
  last_char = 0;
  for (int i = 0; i < 300; ++i) queue_typed_char(static_cast<uint8_t>(i % 200 + 32));
  for (int i = 300 - 256; i < 300; ++i) {
    poll_input();
    ASSERT_EQ(last_char, i % 200 + 32) << i;
    last_char = 0;  // taken
  }
  poll_input();
  EXPECT_EQ(last_char, 0) << "nothing left";
}
