#pragma once
// Runs the program's frames headless: the null device, a scripted window, a
// stepped test clock, scripted pointer, buttons and keys, our real content from
// assets/ as the working directory, and a temporary per-user folder. Scenario
// tests of a match drive it through clicks and keys, as a player would.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/device_frame.h"
#include "engine/fonts.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "platform/clock.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "game/game_hooks.h"
#include "game/match/bonus_records.h"
#include "game/match/game_scene.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "ui/element.h"

namespace testing_support {

// The device the driver's frames draw on. It keeps only the calls of the latest
// frame: the records are dropped when the next frame begins.
class frame_device : public platform::null_device {
 public:
  void begin_scene() override {
    forget();
    null_device::begin_scene();
  }
};

class match_driver {
 public:
  struct options {
    // Register the layouts and fonts that the screens use (no pictures needed).
    bool layouts_and_fonts = true;
    // Also load every picture of the folders the game draws from, by file stem
    // (slower; for tests that look at what was drawn).
    bool pictures = false;
    // Open OpenAL's null device and load the sounds a match set-up plays.
    bool sounds = false;
    // Every match set-up seeds rand() with this instead of the clock.
    std::optional<uint32_t> seed;
  };

  match_driver() : match_driver(options{}) {}
  explicit match_driver(options o) {
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(FROSTMARROW_ASSETS);
    char pattern[] = "/tmp/frostmarrow-home-XXXXXX";
    home_ = ::mkdtemp(pattern) ? pattern : "/tmp";
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);

    platform::set_window_system(&window);
    window.alive = true;
    window.focused = true;
    platform::set_test_clock(clock_);
    set_device_factory([]() -> std::unique_ptr<platform::device> {
      return std::make_unique<frame_device>();
    });
    create_device();
    paused = 0;
    clock_offset = 0;  // game time is real time until a pause, as at start-up
    stop_bonuses();
    install_ui_hooks();
    install_game_hooks();
    init_gui_lists();
    clear_registries();
    if (o.layouts_and_fonts) load_layouts_and_fonts();
    if (o.pictures) load_pictures();
    if (o.sounds) load_sounds();
    if (o.seed) fix_match_seed(*o.seed);
  }

  ~match_driver() {
    end_match();  // whatever a test left running goes, as leaving the match does
    unfix_match_seed();
    if (sounds_open_) {
      stop_all_sounds();
      close_openal();
    }
    delete_elements();
    clear_fonts();
    clear_scenes();
    release_resources();
    release_device();
    set_device_factory(nullptr);
    hooks = frame_hooks{};
    platform::clear_test_clock();
    platform::set_window_system(nullptr);
    std::error_code ec;
    std::filesystem::current_path(previous_dir_, ec);
    std::filesystem::remove_all(home_, ec);
  }
  // No bonus acts, as at start-up: the bonuses carry over from one match to
  // the next, so one a test left running would hold the next test's spawning.
  // So do the elf's load and the wave's bonus drop: a test left them as at
  // start-up too, or the next match would play out differently after it.
  static void stop_bonuses() {
    for (bonus& b : bonuses) b.active = 0;
    storm_active = 0;
    damage_multiplier = 1;
    slow_factor = 1.0f;
    bonus_dropped = 0;
    elf_carried_count = 0;
    for (int32_t& slot : picked_types) slot = -1;
    ddm_row = 0;
    // The sleigh's reindeer draw their pauses from rand() as they run: as at
    // start-up, so a match's random draws do not depend on the tests before.
    for (int i = 0; i < reindeer_count; ++i) reindeer_timers[i] = timer{1, 0, 0, 0};
  }

  match_driver(const match_driver&) = delete;
  match_driver& operator=(const match_driver&) = delete;

  // One frame after `ms` milliseconds of real time.
  void frame(uint32_t ms = 16) {
    clock_ += ms;
    platform::set_test_clock(clock_);
    run_frame();
  }
  // Frames of at most 20 ms until `ms` milliseconds have passed.
  void run_for(uint32_t ms) {
    while (ms > 0) {
      uint32_t step = ms < 20 ? ms : 20;
      frame(step);
      ms -= step;
    }
  }
  // Frames until `done` holds or `ms` milliseconds have passed; true when it held.
  template <class F>
  bool run_until(F done, uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      if (done()) return true;
      frame(20);
    }
    return done();
  }

  // The pointer at a point of the logical screen (2 x 1.5).
  void point(float lx, float ly) {
    window.point_client(static_cast<int>(lx * window.client_w / 2.0f),
                        static_cast<int>(ly * window.client_h / 1.5f));
  }
  // A click as a hand makes it: the button held over two frames, then let go.
  void click(float lx, float ly) {
    point(lx, ly);
    frame();
    window.left = true;
    frame();
    frame();
    window.left = false;
    frame();
  }
  void right_click(float lx, float ly) {
    point(lx, ly);
    window.right = true;
    frame();
    frame();
    window.right = false;
    frame();
  }
  // A key released (a virtual-key code), seen by the next frame.
  void key(uint8_t code) {
    last_key_up = code;
    frame();
  }
  // A character typed, seen by the next frame.
  void type(uint8_t c) {
    last_char = c;
    frame();
  }

  // The scenes the boot registers for a match: "game" with the game's callbacks
  // and "menu" without any, both off until a set-up switches them.
  void register_match_scenes() {
    register_scene("game", update_game_scene, draw_game_scene);
    register_scene("menu", nullptr, nullptr);
    find_scene("game")->active = 0;
    find_scene("menu")->active = 1;
  }

  frame_device& device() { return *static_cast<frame_device*>(platform::current_device()); }
  uint32_t now() const { return clock_; }
  const std::string& home() const { return home_; }

  platform::scripted_window window;

 private:
  static void load_layouts_and_fonts() {
    register_datafiles("redfont, bluefont, textfont", "data\\");
    add_font("f0", "redfont");
    add_font("f1", "bluefont");
    add_font("f2", "textfont");
    register_datafiles("main_menu, ingame, settings", "data\\");
    register_datafiles("intro, story0, story1, story2, story3, final", "data\\story\\");
  }
  static void load_pictures() {
    for (const char* folder : {"fsdata", "tex", "tex/hud", "tex/map", "tex/towers", "tex/menu",
                               "tex/enemy", "tex/bonus", "tex/sprite"}) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        std::string prefix = std::string(folder) + "/";
        for (char& c : prefix)
          if (c == '/') c = '\\';
        load_textures(entry.path().stem().string().c_str(), prefix.c_str());
      }
    }
  }

  void load_sounds() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    sounds_open_ = init_openal();
    for (const char* name : {"click.ogg", "happy0.ogg", "happy1.ogg", "happy2.ogg"}) load_sound("sound\\", name);
  }

  bool sounds_open_ = false;
  std::filesystem::path previous_dir_;
  std::string home_;
  uint32_t clock_ = platform::clock_at_start_ms + 1000;
};

}  // namespace testing_support
