// The settings screen and its in-game variant: the full-screen switch resets
// the device and rewrites the settings file; the sliders set the volumes of
// what is playing when they are let go.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "menu_fixture.h"
#include "screens/main_menu.h"
#include "screens/profile_files.h"
#include "screens/settings_screen.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

// Drives the settings screen and its in-game panel with pointer frames, then checks the globals
// fullscreen, music_volume and sound_volume against the elements, the recorded device, the window
// and the settings file p.s. SetUp writes a list holding the one profile "p" before
// init_profiles_folder() runs, so that later saves go to p.s. The globals are shared by all the
// tests, so each test sets the ones it depends on before opening a screen. settle() stands between
// steps wherever a fade has to end before the next click. TearDown closes OpenAL before the base
// fixture is taken down.
class SettingsScreen : public testing_support::menu_test {
 protected:
  void SetUp() override {
    menu_test::SetUp();
    put("profiles.dat", "1 0\np\n");
    init_profiles_folder();  // no settings file: full screen
  }
  void TearDown() override {
    close_openal();
    menu_test::TearDown();
  }
  static float gain(uint32_t source) {
    // No gain is negative, so if the query fails the -1 stays and cannot pass for a volume.
    float g = -1;
    alGetSourcef(source, AL_GAIN, &g);
    return g;
  }
};

TEST_F(SettingsScreen, OpensOnTheSettingsInForce) {
  // Both modes are opened, so a check mark that is simply always on or always off fails one of the
  // two rounds.
  for (int32_t mode : {0, 1}) {
    fullscreen = mode;
    music_volume = 0.25f;
    sound_volume = 0.75f;
    open_settings_screen();
    EXPECT_EQ(find_image("check")->is_visible(), mode == 1);
    EXPECT_FLOAT_EQ(find_scroll("scroll0")->value_x, 0.25f);
    EXPECT_FLOAT_EQ(find_scroll("scroll1")->value_x, 0.75f);
    EXPECT_EQ(find_button("fullscreen")->on_click, on_fullscreen_toggle);
    EXPECT_EQ(find_button("back")->on_click, open_main_menu);
    EXPECT_EQ(find_scroll("scroll1")->on_click, on_volume_scroll);
  }
}

TEST_F(SettingsScreen, TheSwitchResetsTheDeviceAndRewritesTheFile) {
  fullscreen = 0;
  open_settings_screen();
  settle();
  // Forgets the calls recorded while the screen opened, so the single reset counted below belongs
  // to the click.
  device.forget();
  click_on(*find_button("fullscreen"));
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(device.count(platform::recorded_call::reset), 1);
  EXPECT_TRUE(window.is_fullscreen);
  // The line end is part of the search, so the value must be exactly 1 and not merely begin with
  // it.
  EXPECT_NE(read("p.s").find("  fullscreen 1\n"), std::string::npos);
  image* check = find_image("check");
  EXPECT_TRUE(check->is_visible());
  // The mark has to finish fading in first: a switch takes it away only once it is shown, as the
  // double click at the end of this test demonstrates.
  settle();
  click_on(*find_button("fullscreen"));
  EXPECT_EQ(fullscreen, 0);
  EXPECT_FALSE(window.is_fullscreen);
  EXPECT_NE(read("p.s").find("  fullscreen 0\n"), std::string::npos);
  EXPECT_FALSE(check->is_visible());

  // Twice in quick succession: the mark is not yet shown at the second switch,
  // so it fades in again, whatever the mode.
  settle();
  click_on(*find_button("fullscreen"));
  click_on(*find_button("fullscreen"));
  EXPECT_EQ(fullscreen, 0);
  EXPECT_TRUE(check->is_visible());
}

TEST_F(SettingsScreen, ASliderSetsTheVolumesWhenLetGo) {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  // OpenAL Soft reads the driver choice from the environment as it starts, so the variable is set
  // before this call. The null driver plays to no hardware, yet its sources still report their
  // gains.
  ASSERT_TRUE(init_openal());
  ASSERT_TRUE(load_sound(FROSTMARROW_ASSETS "/sound/", "happy0.ogg"));
  ASSERT_TRUE(load_sound(FROSTMARROW_ASSETS "/sound/", "focus.ogg"));
  // One sound for each slider, both at full gain, so that moving one slider can be seen to leave
  // the other sound alone.
  uint32_t music = play_sound("happy0.ogg", 1.0f, true);
  uint32_t effect = play_sound("focus.ogg", 1.0f, true);
  ASSERT_NE(music, 0u);
  ASSERT_NE(effect, 0u);
  open_settings_screen();
  settle();
  scroll* bar = find_scroll("scroll0");
  float y = bar->y + bar->height / 2;
  // Press at the middle, drag to 30 percent with the button held, then release there. Only the
  // third frame may change the volume.
  frame(bar->x + bar->width * 0.5f, y, true);
  frame(bar->x + bar->width * 0.3f, y, true);
  EXPECT_FLOAT_EQ(music_volume, 1.0f);  // still held
  frame(bar->x + bar->width * 0.3f, y, false);
  // The margin is just over 0.01, the step a scroll has when its layout block gives none, so the
  // value may land one step off the pointer.
  EXPECT_NEAR(music_volume, 0.3f, 0.011f);
  EXPECT_FLOAT_EQ(sound_volume, 1.0f);
  EXPECT_FLOAT_EQ(gain(music), music_volume);
  EXPECT_FLOAT_EQ(gain(effect), 1.0f);

  scroll* effects = find_scroll("scroll1");
  y = effects->y + effects->height / 2;
  frame(effects->x + effects->width * 0.6f, y, true);
  // Pressed and released at one spot: a slider needs no drag to take a new value.
  frame(effects->x + effects->width * 0.6f, y, false);
  EXPECT_NEAR(sound_volume, 0.6f, 0.011f);
  EXPECT_FLOAT_EQ(gain(effect), sound_volume);
  EXPECT_FLOAT_EQ(gain(music), music_volume);
  EXPECT_EQ(read("p.s").find("sound 0.6"), std::string::npos);  // written only at the next save
}

TEST_F(SettingsScreen, TheInGamePanelReplacesTheMenuButtonsAndSavesOnBack) {
  delete_elements();
  load_screen_layout("ingame");
  settle();
  fullscreen = 1;
  music_volume = 0.5f;
  // The checks that follow run before any further frame, so is_visible() has to answer from the
  // beginning of a fade and not from its end.
  on_game_menu_settings();
  for (const char* b : {"continue", "replay", "settings", "exita"})
    EXPECT_FALSE(find_button(b)->is_visible()) << b;
  for (const char* b : {"back_set", "fullscreen", "bs0", "bs1"}) EXPECT_TRUE(find_button(b)->is_visible()) << b;
  EXPECT_TRUE(find_image("gamemenuset")->is_visible());
  EXPECT_TRUE(find_image("check")->is_visible());
  EXPECT_FLOAT_EQ(find_image("check")->time, 0.2f);
  EXPECT_FLOAT_EQ(find_scroll("scroll0")->value_x, 0.5f);
  settle();

  // Set straight in the global, with no slider moved, so the value can reach the file only through
  // the save made on the way back. 0.125 is exact in binary and prints without rounding.
  sound_volume = 0.125f;
  on_ingame_settings_back();
  for (const char* b : {"continue", "replay", "settings", "exita"}) EXPECT_TRUE(find_button(b)->is_visible()) << b;
  EXPECT_FALSE(find_button("back_set")->is_visible());
  EXPECT_FALSE(find_image("check")->is_visible());
  EXPECT_NE(read("p.s").find("  sound 0.125\n"), std::string::npos);
}

// The in-game panel shows the check mark only while the game is full screen.
TEST_F(SettingsScreen, TheInGameCheckMarkShowsOnlyInFullScreen) {
  for (uint8_t full : {0, 1}) {
    SCOPED_TRACE(int(full));
    delete_elements();
    load_screen_layout("ingame");
    find_image("check")->hide_now();  // as a match set-up leaves it
    settle();
    fullscreen = full;
    on_game_menu_settings();
    settle();
    EXPECT_TRUE(find_button("fullscreen")->is_visible());
    EXPECT_EQ(find_image("check")->is_visible(), full == 1);
  }
}

}  // namespace
