// The process on a scripted window, the recording device, a test clock and a
// fake shell: start-up, the loop, shutdown and the window procedure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "app/startup_hooks.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "game/match/match_state.h"
#include "platform/clock.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "platform/shell.h"
#include "common/working_folder.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

using platform::message_type;

// One log shared by the device, the window, the shell and the hooks, so that a case can check the
// order of calls across all of them.
std::vector<std::string> journal;
void note(const std::string& s) { journal.push_back(s); }

// Notes the calls whose order matters and passes each on to null_device, so its own recording,
// such as the count of presents, still works. The destructor's note is how a case sees when the
// program lets the device go.
class journal_device : public platform::null_device {
 public:
  ~journal_device() override { note("device_released"); }
  void release_texture(platform::texture_id id) override {
    note("release_texture");
    null_device::release_texture(id);
  }
  void setup_render_state() override {
    note("setup_state");
    null_device::setup_render_state();
  }
  void present() override {
    note("present");
    null_device::present();
  }
};

// Notes each call before passing it on, so the scripted window still keeps its title, size and
// cursor state for the checks. Creation is noted with its arguments, as in "create_window
// Frostmarrow 1024x768 windowed".
class journal_window : public platform::scripted_window {
 public:
  bool create(const std::string& t, int w, int h, bool fs) override {
    note("create_window " + t + " " + std::to_string(w) + "x" + std::to_string(h) +
         (fs ? " fullscreen" : " windowed"));
    return scripted_window::create(t, w, h, fs);
  }
  void destroy() override {
    note("destroy_window");
    scripted_window::destroy();
  }
  void show() override {
    note("show");
    scripted_window::show();
  }
  platform::window_metrics measure_metrics() override {
    note("measure_metrics");
    return scripted_window::measure_metrics();
  }
  void show_cursor(bool shown) override {
    note(shown ? "cursor_shown" : "cursor_hidden");
    scripted_window::show_cursor(shown);
  }
};

// Records what would have been opened or started, and when.
class fake_shell : public platform::shell_system {
 public:
  void open_document(const std::string& p) override {
    note("open " + p + " at " + std::to_string(platform::time_ms()));
  }
  void start_program(const std::string& p) override {
    note("start " + p + " at " + std::to_string(platform::time_ms()));
  }
};

// The note comes before the device is built, so "create_device" precedes whatever the new device
// notes itself.
std::unique_ptr<platform::device> make_device() {
  note("create_device");
  return std::make_unique<journal_device>();
}

int boot_runs = 0;

// The program keeps its state in globals, so each case starts by resetting those that would carry
// over. The hooks and startup tables are not among them: a case that must begin with empty tables
// assigns fresh ones.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    boot_runs = 0;
    // What an earlier case in this process left: a loop that saw the quit
    // message would end at once.
    loop_message = {};
    quit_requested = 0;
    last_char = 0;
    last_key_up = 0;
    platform::set_test_clock(1000);
    // Border width, border height and caption height: three different values, so that a mix-up
    // between them shows in the checks.
    win.metrics = {3, 4, 20};
    win.point_client(100, 100);
    platform::set_window_system(&win);
    platform::set_shell_system(&shell);
    set_device_factory(make_device);
  }
  // The shell and the window are members of the fixture and die with it, so the global pointers to
  // them are dropped first.
  void TearDown() override {
    platform::set_shell_system(nullptr);
    platform::set_window_system(nullptr);
    platform::clear_test_clock();
  }

  journal_window win;
  fake_shell shell;
};

TEST_F(AppTest, StartUpInOrderThenTheBootSceneRuns) {
  quit_requested = 1;  // left over: start-up clears it after the profiles
  startup.init_profiles_folder = [] { note("init_profiles_folder"); };
  startup.reset_element_list = [] { note("reset_element_list"); };
  startup.start_logo_scene = [] {
    note("start_logo_scene");
    // A failed ASSERT leaves only this lambda, which is enough to keep scene_list[0] from being
    // read when the list is empty.
    ASSERT_EQ(scene_list.size(), 1u);
    EXPECT_STREQ(scene_list[0].name, "base");
    EXPECT_EQ(scene_list[0].active, 1);
  };
  // The boot loader runs as the update of "base"; here it ends the run at once.
  startup.load_all_and_register_scenes = [] {
    note("boot");
    ++boot_runs;
    quit_requested = 1;
  };
  // Planted leftovers: no hook of this case removes them, so the empty lists at the end show that
  // start-up clears both.
  add_font("stale", "nothing");
  texture_registry["stale"];

  app_main();

  // The whole journal is compared, so an extra call fails too. The window is shown twice, before
  // the device exists and again after it is set up. No release stands at the end: app_main returns
  // with the device alive, and the shutdown belongs to program_main.
  const std::vector<std::string> want = {
      "init_profiles_folder", "create_window Frostmarrow 1024x768 windowed", "measure_metrics",
      "show", "cursor_hidden", "create_device", "setup_state", "show", "reset_element_list",
      "start_logo_scene", "boot", "present"};
  EXPECT_EQ(journal, want);
  EXPECT_EQ(boot_runs, 1) << "the frame that set the quit flag completed, then the loop ended";
  EXPECT_EQ(frame_border_x, 3);
  EXPECT_EQ(frame_border_y, 4);
  EXPECT_EQ(caption_height, 20);
  EXPECT_TRUE(font_list.empty());
  EXPECT_TRUE(texture_registry.empty());
  EXPECT_EQ(win.cursor_shown, false);
}

TEST_F(AppTest, WithoutTheLaterStepsStartUpUsesTheDefaultsAndFramesRun) {
  // Nothing installed: no profiles, no logo, no boot loader. Three frames, then quit.
  win.queue.push_back({message_type::other, 0});
  hooks = frame_hooks{};
  startup = startup_hooks{};
  // Static so that a lambda without captures can use it. It is set again on the next line because
  // a static keeps its value when the case is repeated in one process.
  static int frames = 0;
  frames = 0;
  hooks.draw_elements = [] {
    // The quit is posted while the third frame is being drawn. That frame is still presented, and
    // the loop meets the message before a fourth, hence three presents.
    if (++frames == 3) platform::windows().post_quit();
  };
  app_main();
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(win.title, "Frostmarrow");
  EXPECT_EQ(win.client_w, 1024);
  EXPECT_EQ(win.client_h, 768);
  EXPECT_FALSE(win.is_fullscreen);
  // The cast holds because SetUp installed make_device, which builds nothing but journal_device.
  auto* dev = static_cast<journal_device*>(platform::current_device());
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(dev->count(platform::recorded_call::present), 3);
  EXPECT_EQ(loop_message.type, message_type::quit);
}

TEST_F(AppTest, QueuedMessagesAreHandledBeforeTheNextFrame) {
  hooks = frame_hooks{};
  startup = startup_hooks{};
  clear_typed_input();
  last_char = last_key_up = 0;
  static std::vector<uint8_t> chars_seen, keys_seen;
  chars_seen.clear();
  keys_seen.clear();
  // Each frame sees the next character typed and consumes it.
  hooks.update_elements = [] {
    chars_seen.push_back(last_char);
    keys_seen.push_back(last_key_up);
    last_char = last_key_up = 0;
    if (chars_seen.size() == 5) quit_requested = 1;
  };
  // A name and its Enter typed faster than the frames run: every message is
  // handled before the first frame, and each frame takes one character with
  // the key let go after it.
  win.queue = {{message_type::other, 0},        {message_type::character, 'b'},
               {message_type::key_up, 'B'},     {message_type::character, 'o'},
               {message_type::other, 0},        {message_type::character, 'b'},
               {message_type::character, 13},   {message_type::key_up, 'B'},
               {message_type::key_up, 13}};
  // message_loop is called without app_main here, so the device it presents on has to be made
  // first.
  create_device();
  message_loop();
  // Frame 1 takes 'b' with the 'B' let go after it; frames 2 and 3 take 'o' and 'b' with no key.
  // Frame 4 takes 13, after which 'B' and 13 were let go, and the later one stays. Frame 5 finds
  // nothing left and ends the run.
  EXPECT_EQ(chars_seen, (std::vector<uint8_t>{'b', 'o', 'b', 13, 0}));
  EXPECT_EQ(keys_seen, (std::vector<uint8_t>{'B', 0, 0, 13, 0})) << "the later of two keys";
}

TEST_F(AppTest, AKeyLetGoWithNoCharacterWaitingIsSetAtOnce) {
  clear_typed_input();
  last_key_up = 0;
  // No poll_input is needed: with no character waiting, the key does not queue behind one and goes
  // straight to last_key_up.
  window_proc({message_type::key_up, 27});
  EXPECT_EQ(last_key_up, 27);
  window_proc({message_type::key_up, 13});
  EXPECT_EQ(last_key_up, 13) << "only the later of two remains";
}

// Frames that take what waits, each (character, key let go) it saw.
std::vector<std::pair<uint8_t, uint8_t>> take_typed_frames(int frames) {
  std::vector<std::pair<uint8_t, uint8_t>> seen;
  for (int i = 0; i < frames; ++i) {
    poll_input();
    if (last_char || last_key_up) seen.emplace_back(last_char, last_key_up);
    last_char = last_key_up = 0;  // taken
  }
  return seen;
}

// 'a' and Esc pressed together, both let go before the next frame: the Esc's
// key-up waits behind the 'a'. A screen that clears the keys in the frame that
// takes the 'a' (a match set-up, the main menu) forgets it; the characters
// still arrive.
TEST_F(AppTest, ClearingTheKeysForgetsTheKeyUpsWaitingBehindCharacters) {
  clear_typed_input();
  last_char = last_key_up = 0;
  for (platform::message m : {platform::message{message_type::character, 'a'}, {message_type::character, 27},
                              {message_type::key_up, 'A'}, {message_type::key_up, 27}})
    window_proc(m);
  poll_input();
  EXPECT_EQ(last_char, 'a');
  clear_keys();
  last_char = 0;
  using frame = std::pair<uint8_t, uint8_t>;
  EXPECT_EQ(take_typed_frames(3), (std::vector<frame>{{27, 0}}));
}

// A burst longer than the queue holds: the oldest letters go, but every key
// let go arrives in its order (one whose letter went takes a frame of its
// own), and an Enter comes after the letters before it.
TEST_F(AppTest, AFullTypedQueueDropsTheOldestLettersAndNoKeyUpOrEnter) {
  using frame = std::pair<uint8_t, uint8_t>;
  const auto letter = [](int i) { return static_cast<uint8_t>('a' + i % 26); };
  const auto key = [](int i) { return static_cast<uint8_t>('A' + i % 26); };
  struct {
    const char* what;
    int enter_after;  // letters typed before the Enter
    int first_kept;   // the oldest letter that arrives
  } cases[] = {{"the Enter last", 300, 45}, {"the Enter after the first letter", 1, 46}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_typed_input();
    last_char = last_key_up = 0;
    std::vector<uint8_t> keys_sent;
    for (int i = 0; i <= 300; ++i) {
      const bool enter = i == c.enter_after;
      window_proc({message_type::character, enter ? 13u : letter(i)});
      window_proc({message_type::key_up, enter ? 13u : key(i)});
      keys_sent.push_back(enter ? 13 : key(i));
    }
    const std::vector<frame> seen = take_typed_frames(400);
    std::vector<uint8_t> keys_seen, chars_seen;
    for (const frame& f : seen) {
      keys_seen.push_back(f.second);
      if (f.first) chars_seen.push_back(f.first);
    }
    EXPECT_EQ(keys_seen, keys_sent);
    ASSERT_EQ(chars_seen.size(), 256u);
    // The Enter and the newest 255 letters, in the order they were typed.
    std::vector<uint8_t> want;
    for (int i = 0; i <= 300; ++i)
      if (i == c.enter_after) want.push_back(13);
      else if (i >= c.first_kept) want.push_back(letter(i));
    EXPECT_EQ(chars_seen, want);
  }
}

// Runs the whole process on the scripted window; the first frame does `in_frame`.
void run_program_quitting_in_first_frame() {
  // Gives the shutdown something to release: a real texture and a live effect. The flag set at the
  // end makes this the last frame, and the check at the top keeps the work from being done twice.
  // These hooks stay in the global tables after the run.
  hooks.update_elements = [] {
    if (quit_requested) return;
    load_textures("hand", FROSTMARROW_ASSETS "/tex/hud/");
    live_effects.push_back({});
    quit_requested = 1;
  };
  hooks.draw_elements = [] { note("frame drawn"); };
  startup.gui_clear = [] {
    // The scene count is noted at the moment of the call, which shows whether the scenes were
    // removed before the interface.
    note("gui_clear scenes=" + std::to_string(scene_list.size()));
    clear_fonts();
  };
  int code = program_main();
  note("exit " + std::to_string(code));
}

TEST_F(AppTest, QuitFromAFrameShutsDownInOrderThenRunsTheShellActions) {
  hooks = frame_hooks{};
  startup = startup_hooks{};
  run_program_quitting_in_first_frame();
  std::vector<std::string> tail;
  bool after = false;
  for (const auto& s : journal) {
    // Start-up is left out: the comparison begins with the first drawn frame.
    if (s == "frame drawn") after = true;
    if (after) tail.push_back(s);
  }
  // The test clock stands at 1000 from SetUp, and the second shell action is noted at 1500, so 500
  // ms pass between the two. Both come after the window is destroyed. "scenes=0" means the scene
  // list was already empty when gui_clear ran.
  const std::vector<std::string> want = {
      "frame drawn", "present", "gui_clear scenes=0", "release_texture", "device_released",
      "destroy_window",
      "open play.url at 1000", "start fscommand\\pkrun.exe at 1500", "exit 0"};
  EXPECT_EQ(tail, want);
  EXPECT_TRUE(texture_registry.empty());
  EXPECT_TRUE(live_effects.empty());
  // The frame set this flag to 1, so 0 here shows that it was cleared again on the way out.
  EXPECT_EQ(quit_requested, 0);
  EXPECT_EQ(platform::current_device(), nullptr);
}

TEST_F(AppTest, PostedQuitEndsTheLoopWithTheNormalShutdown) {
  hooks = frame_hooks{};
  startup = startup_hooks{};
  hooks.draw_elements = [] { note("frame drawn"); };
  // Queued before the program starts, so the loop reads it ahead of its first frame.
  win.queue.push_back({message_type::quit, 0});
  int code = program_main();
  EXPECT_EQ(code, 0);
  std::vector<std::string> tail(journal.end() - 4, journal.end());
  const std::vector<std::string> want = {"device_released", "destroy_window",
                                         "open play.url at 1000",
                                         "start fscommand\\pkrun.exe at 1500"};
  EXPECT_EQ(tail, want);
  for (const auto& s : journal) EXPECT_NE(s, "frame drawn") << "the quit was waiting: no frame";
}

TEST_F(AppTest, FocusPausesAndResumesTheClockOnlyDuringAMatch) {
  static bool menu_visible = false;
  static bool finished = false;
  hooks = frame_hooks{};
  startup = startup_hooks{};
  hooks.game_menu_visible = [] { return menu_visible; };
  hooks.match_finished = [] { return finished; };
  struct {
    const char* what;
    uint8_t match;
    bool menu, dialog;
    message_type msg;
    uint8_t paused_before, paused_after;
  } cases[] = {
      {"focus lost in a match pauses", 1, false, false, message_type::kill_focus, 0, 1},
      {"focus back in a match resumes", 1, false, false, message_type::set_focus, 1, 0},
      {"focus back with the in-game menu open stays paused", 1, true, false, message_type::set_focus, 1, 1},
      {"focus back under an end dialog stays paused", 1, false, true, message_type::set_focus, 1, 1},
      {"focus lost outside a match does nothing", 0, false, false, message_type::kill_focus, 0, 0},
      {"focus back outside a match does nothing", 0, false, false, message_type::set_focus, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    in_game = c.match;
    menu_visible = c.menu;
    finished = c.dialog;
    paused = c.paused_before;
    window_proc({c.msg, 0});
    EXPECT_EQ(paused, c.paused_after);
  }
  finished = false;
}

TEST_F(AppTest, ResumeOnRegainingFocusKeepsGameTimeContinuous) {
  hooks = frame_hooks{};
  startup = startup_hooks{};
  in_game = 1;
  game_clock = 1000;
  clock_offset = 0;
  window_proc({message_type::kill_focus, 0});
  platform::advance_test_clock(10000);
  window_proc({message_type::set_focus, 0});
  // Focus is lost at 1000 and comes back at 11000. The offset grows by the 10000 spent away, so
  // game time is 11000 - 10000 = 1000, just where it stopped.
  EXPECT_EQ(clock_offset, 10000);
  EXPECT_EQ(clock_diff(real_time(), clock_offset), 1000);
}

TEST_F(AppTest, KeysAndCharactersKeepTheirLowByte) {
  clear_typed_input();
  window_proc({message_type::character, 0x1E9});
  window_proc({message_type::key_up, 0x170});
  window_proc({message_type::other, 5});
  // The key was let go while a character was waiting, so both are delivered together by this call.
  // The message of type other in between changes neither.
  poll_input();
  EXPECT_EQ(last_char, 0xE9);
  EXPECT_EQ(last_key_up, 0x70);
}

// The real start-up with a balance file that does not open as one: the boot
// still ends in the main menu, the loop ends after that frame, and the process
// exits normally with 0.
TEST_F(AppTest, ABadBalanceFileStillShowsTheMenuThenEndsWithCodeZero) {
  testing_support::working_folder folder;
  folder.write("data/gameset.s", "notgameset {\n}\n");
  // The target is a relative path, so this relies on the working folder being the current
  // directory.
  std::filesystem::copy_file(std::filesystem::path(FROSTMARROW_ASSETS) / "data" / "main_menu.s",
                             "data/main_menu.s");
  ::setenv("HOME", folder.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder.path() / "home").c_str(), 1);
  // Has to come before gui_clear is replaced below, or it would put the real function back over
  // the wrapper.
  install_layer_hooks();
  static bool menu_at_shutdown = false;
  menu_at_shutdown = false;
  startup.gui_clear = [] {
    // Looked up before the real gui_clear runs, while the menu still exists. find_button gives
    // null_button() for an unknown name, so the comparison tells a real button from a missing one.
    menu_at_shutdown = find_button("game") != &null_button() && find_button("game")->on_click;
    gui_clear();
  };
  int code = program_main();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(menu_at_shutdown);
  int presents = 0;
  for (const auto& s : journal) presents += s == "present";
  EXPECT_EQ(presents, 4) << "the three nested frames, then the one that built the menu";
  // The real functions were installed in both tables; they are emptied so that a later case does
  // not inherit them.
  hooks = frame_hooks{};
  startup = startup_hooks{};
}

// Closing the window ends the process at once: no shutdown, no shell action.
std::string marker_dir() {
  return (std::filesystem::temp_directory_path() /
          ("frostmarrow-close-" + std::to_string(getpid())))
      .string();
}

class marker_shell : public platform::shell_system {
 public:
  void open_document(const std::string&) override { touch("shell"); }
  void start_program(const std::string&) override { touch("shell"); }
  static void touch(const char* name) {
    std::FILE* f = std::fopen((marker_dir() + "/" + name).c_str(), "w");
    if (f) std::fclose(f);
  }
};

TEST_F(AppTest, CloseEndsTheProcessAtOnceWithCodeZero) {
  std::filesystem::create_directories(marker_dir());
  marker_shell markers;
  platform::set_shell_system(&markers);
  hooks = frame_hooks{};
  startup = startup_hooks{};
  startup.gui_clear = [] { marker_shell::touch("shutdown"); };
  win.queue.push_back({message_type::close, 0});
  // EXPECT_EXIT runs the program in a child process, so the exit does not end the test run. What
  // the child adds to the journal is not seen here.
  EXPECT_EXIT(program_main(), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(marker_dir() + "/shutdown"));
  EXPECT_FALSE(std::filesystem::exists(marker_dir() + "/shell"));
  std::filesystem::remove_all(marker_dir());
}

}  // namespace
