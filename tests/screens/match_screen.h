#pragma once
// A campaign match for the in-game menu: the headless driver with the game's
// scenes and the screens' calls, map 1 set up as the campaign sets it up.
#include <gtest/gtest.h>

#include "common/match_driver.h"
#include "game/match/match_setup.h"
#include "game/match/screen_calls.h"
#include "screens/screens_hooks.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace testing_support {

class match_screen_test : public ::testing::Test {
 protected:
  void SetUp() override {
    install_screens_hooks();
    d.register_match_scenes();
    start_map_game(1);  // no tutorial page on map 1
    d.run_for(3000);    // the display's own fades end
  }
  void TearDown() override {
    end_match();
    screens = screen_calls{};
  }

  // A click in the middle of a button's rest box, as a hand makes it.
  void click_on(const char* name) {
    button* b = find_button(name);
    d.click(b->x + b->width / 2, b->y + b->height / 2);
  }

  match_driver d;
};

}  // namespace testing_support
