#pragma once
// The match screen for the in-game menu and the dialogs: the headless driver
// with the shipped "ingame" layout, its menu, dialogs and pages hidden and the
// menu's callbacks installed as a match set-up leaves them.
#include <gtest/gtest.h>

#include "common/match_driver.h"
#include "engine/game_clock.h"
#include "game/match/screen_calls.h"
#include "screens/screens_hooks.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace testing_support {

class match_screen_test : public ::testing::Test {
 protected:
  void SetUp() override {
    install_screens_hooks();
    build_screen();
    d.run_for(3000);  // the display's own fades end
  }
  void TearDown() override { screens = screen_calls{}; }

  static void build_screen() {
    delete_elements();
    load_screen_layout("ingame");
    for (const char* n : {"win_bg", "lose_bg", "help_bg", "gamemenu0", "gamemenu_lightsA",
                          "gamemenu_lightsB", "empty_bg", "gamemenuset", "check"})
      find_image(n)->hide_now();
    for (const char* n : {"win_continue", "lose_replay", "help_disable", "help_continue", "continue",
                          "replay", "settings", "exita", "back_set", "fullscreen", "bs0", "bs1"})
      find_button(n)->hide_now();
    for (const char* n : {"scroll0", "scroll1"}) find_scroll(n)->hide_now();
    find_button("tomenu")->on_click = screens.open_game_menu;
    find_button("continue")->on_click = screens.on_game_menu_continue;
    find_button("settings")->on_click = screens.on_game_menu_settings;
    find_button("back_set")->on_click = screens.on_ingame_settings_back;
  }

  // A click in the middle of a button's rest box, as a hand makes it.
  void click_on(const char* name) {
    button* b = find_button(name);
    d.click(b->x + b->width / 2, b->y + b->height / 2);
  }

  match_driver d;
};

}  // namespace testing_support
