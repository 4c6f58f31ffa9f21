#pragma once
// A match screen for the tutorial: the shipped "ingame" layout and help pages in
// a scratch working folder, the help panel hidden as a match set-up leaves it,
// and both clocks held by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "common/working_folder.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "game/match/tutorial.h"
#include "game/match/match_state.h"
#include "platform/clock.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

class tutorial_test : public ::testing::Test {
 protected:
  static constexpr int32_t start_ms = 100000;

  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path assets = FROSTMARROW_ASSETS;
    fs::create_directories(folder.path() / "data");
    fs::copy(assets / "data" / "ingame.s", folder.path() / "data" / "ingame.s");
    fs::copy(assets / "data" / "help", folder.path() / "data" / "help");

    platform::set_test_clock(start_ms);
    game_clock = start_ms;
    clock_offset = 0;
    paused = 0;
    help_on = 0;
    help_index = 0;
    reset_help_seen();
    help_pulse = {};
    wave_gate = {};

    // A missing name's stand-by image keeps what earlier cases wrote to it.
    null_image() = image("", 0, 0, 0, 0);
    init_gui_lists();
    register_datafiles("ingame", "data\\");
    load_screen_layout("ingame");
    hide_help_panel();
  }
  void TearDown() override {
    delete_elements();
    clear_registries();
    platform::clear_test_clock();
  }

  // What every match set-up does to the tutorial's elements.
  static void hide_help_panel() {
    find_image("help_bg")->hide_now();
    find_label("help_text")->hide_now();
    find_button("help_disable")->hide_now();
    find_button("help_continue")->hide_now();
    for (const char* arrow :
         {"arrow0", "arrow1", "arrow2", "arrow3", "arrow4", "arrow5", "arrow6", "arrow7", "arrow8"})
      find_image(arrow)->hide_now();
  }

  // Real time and game time move on together, as in a running match.
  void pass_ms(int32_t ms) {
    platform::advance_test_clock(static_cast<uint32_t>(ms));
    if (!paused) game_clock += ms;
  }

  void write_page(const char* name, const std::string& text) {
    folder.write(std::filesystem::path("data") / "help" / name, text);
  }

  static bool panel_visible() { return find_image("help_bg")->is_visible(); }

  // A gate that no tutorial step would arm, to see whether one did.
  static void mark_gate() {
    wave_gate.duration = 12345;
    wave_gate.start = 777;
  }
  static bool gate_untouched() { return wave_gate.duration == 12345 && wave_gate.start == 777; }

  testing_support::working_folder folder;
};
