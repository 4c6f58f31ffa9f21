#pragma once
// The main menu's screen as the menu builds it (its layout and the ten name
// edits), on the null device, with a private home for the player's files and
// frames of pointer, buttons and keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "player_folder.h"
#include "screens/main_menu.h"
#include "screens/profiles_panel.h"
#include "platform/clock.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace testing_support {

class menu_test : public player_folder_test {
 protected:
  void SetUp() override {
    player_folder_test::SetUp();
    platform::set_window_system(&window);
    window.alive = true;
    platform::set_current_device(&device);
    // Real time and the game clock in step: a device reset sets the clock to real time.
    platform::set_test_clock(10000);
    game_clock = 10000;
    init_gui_lists();
    register_datafiles("main_menu, settings, ingame", FROSTMARROW_ASSETS "/data/");
  }
  void TearDown() override {
    delete_elements();
    clear_registries();
    platform::set_current_device(nullptr);
    platform::set_window_system(nullptr);
    platform::clear_test_clock();
  }

  // The menu's screen as the menu builds it, without its music and files.
  void build_menu() { build_main_menu_screen(); }

  static std::string edit_name(int i) { return "edit" + std::to_string(i); }
  static edit* name_field(int i) { return find_edit(edit_name(i).c_str()); }

  // One frame: the pointer at a logical point, the left button as given.
  void frame(float lx, float ly, bool left_is_down, int ms = 16) {
    window.point_client(static_cast<int>(lx * 512), static_cast<int>(ly * 512));
    window.left = left_is_down;
    game_clock += ms;
    platform::advance_test_clock(static_cast<uint32_t>(ms));
    poll_input();
    update_elements();
  }
  // Enough frames for every fade to end, the pointer out of the way.
  void settle() {
    for (int i = 0; i < 40; ++i) frame(1.99f, 0.01f, false);
  }
  // Presses and lets go over the rest box of an element.
  void click_on(const element& e) {
    float x = e.x + e.animposx + e.width / 2, y = e.y + e.animposy + e.height / 2;
    frame(x, y, true);
    frame(x, y, false);
  }
  void type(const std::string& text) {
    for (char c : text) {
      last_char = static_cast<uint8_t>(c);
      frame(1.99f, 0.01f, false);
    }
  }
  void press_enter() {
    last_key_up = 13;
    frame(1.99f, 0.01f, false);
  }

  platform::scripted_window window;
  platform::null_device device;
};

}  // namespace testing_support
