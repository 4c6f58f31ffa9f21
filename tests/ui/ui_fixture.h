#pragma once
// Frames of pointer, buttons and keys over the element list, on the null device.
#include <gtest/gtest.h>

#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "ui/element.h"
#include "ui/widgets.h"

class ui_test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_window_system(&window);
    window.alive = true;
    platform::set_current_device(&device);
    game_clock = 10000;
    init_gui_lists();
  }
  void TearDown() override {
    delete_elements();
    clear_fonts();
    platform::set_current_device(nullptr);
    platform::set_window_system(nullptr);
  }
  // One frame: the pointer at a logical point, the left button as given.
  void frame(float lx, float ly, bool left_is_down, int ms = 16) {
    window.point_client(static_cast<int>(lx * 512), static_cast<int>(ly * 512));
    window.left = left_is_down;
    game_clock += ms;
    poll_input();
    update_elements();
  }
  // A font named "f0" in which every character is a square glyph, so texts draw.
  static void add_square_font() {
    font* f = new font("f0", nullptr);
    for (glyph& g : f->glyphs) g = {0, 0, 1, 1, 0.01f, 0.01f};
    font_list.push_back(f);
  }
  platform::scripted_window window;
  platform::null_device device;
};
