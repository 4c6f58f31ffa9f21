// Whole frames on the recording device, a scripted window and a test clock.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/device_frame.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound_clip.h"
#include "platform/clock.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"

namespace {

using platform::coop_level;

// One journal for the device, the window and the hooks, so their order shows.
std::vector<std::string> journal;
void note(const std::string& s) { journal.push_back(s); }

// Each override writes its word first and then hands the call to null_device, so a call shows up
// twice: its place among window and hook calls in the journal, its arguments in the device's own
// record. Tests take order from the first and colours, vertices and reset parameters from the
// second.
class journal_device : public platform::null_device {
 public:
  coop_level test_cooperative_level() override {
    note("test_coop");
    return null_device::test_cooperative_level();
  }
  void reset(const platform::device_params& p) override {
    note("reset");
    null_device::reset(p);
  }
  void setup_render_state() override {
    note("setup_state");
    null_device::setup_render_state();
  }
  void begin_scene() override {
    note("begin");
    null_device::begin_scene();
  }
  void end_scene() override {
    note("end");
    null_device::end_scene();
  }
  void clear(uint32_t argb) override {
    note("clear");
    null_device::clear(argb);
  }
  void present() override {
    note("present");
    null_device::present();
  }
  void draw_strip(const platform::vertex v[4]) override {
    note("draw");
    null_device::draw_strip(v);
  }
  // The two states get different words, so a test that compares the journal checks which way the
  // depth test was switched as well as when.
  void set_depth_enabled(bool on) override {
    note(on ? "depth_on" : "depth_off");
    null_device::set_depth_enabled(on);
  }
  platform::texture_id create_texture(int w, int h, const uint8_t* rgba) override {
    note("create_texture");
    return null_device::create_texture(w, h, rgba);
  }
  void release_texture(platform::texture_id id) override {
    note("release_texture");
    null_device::release_texture(id);
  }
};

// The cursor query is journalled as "poll", which lets the tests see where in a frame the mouse is
// read, or that a lost frame does not read it.
class journal_window : public platform::scripted_window {
 public:
  platform::point cursor_pos() override {
    note("poll");
    return scripted_window::cursor_pos();
  }
  void restyle(bool fs, int w, int h) override {
    note(fs ? "restyle_fullscreen" : "restyle_windowed");
    scripted_window::restyle(fs, w, h);
  }
  void show() override {
    note("show");
    scripted_window::show();
  }
  // Goes to stderr and not to the journal: the death tests run create_device in a child process,
  // whose memory the parent can't read, and EXPECT_EXIT matches its pattern against the child's
  // stderr.
  void message_box(const std::string& text, const std::string& caption) override {
    std::fprintf(stderr, "box[%s|%s]\n", text.c_str(), caption.c_str());
  }
};

// Borrowed pointer. The factory gives ownership away with the unique_ptr, so this is good only
// while the engine keeps that device; SetUp makes a fresh one for each test.
journal_device* the_device = nullptr;
std::unique_ptr<platform::device> make_journal_device() {
  auto d = std::make_unique<journal_device>();
  the_device = d.get();
  return d;
}
// A factory that yields null stands for a machine where the device can't be created.
std::unique_ptr<platform::device> make_no_device() { return nullptr; }

// What the hooks saw.
int32_t clock_in_update_elements = 0, clock_in_draw_elements = 0, clock_in_scene = 0;
int menu_opened = 0;
bool menu_shown = false, help_shown = false;

void hook_update_elements() {
  note("update_elements");
  clock_in_update_elements = game_clock;
}
void hook_draw_elements() {
  note("draw_elements");
  clock_in_draw_elements = game_clock;
}
bool hook_menu_shown() { return menu_shown; }
// Opening also flips menu_shown, so from then on hook_menu_shown answers true. The reset tests
// depend on this: one clears the flag by hand to play the closed menu, the other leaves it set.
void hook_open_menu() {
  note("open_game_menu");
  ++menu_opened;
  menu_shown = true;
}
// The question itself is journalled, whatever the answer, so the order test can place it just
// before the pulse.
bool hook_help_shown() {
  note("help_shown?");
  return help_shown;
}
void hook_help_pulse() { note("help_pulse"); }
void scene_update() {
  note("scene_update");
  clock_in_scene = game_clock;
}
void scene_draw() { note("scene_draw"); }
// Raises the flag while drawing, which is before the cursor is drawn in the same frame. It has to
// do so on each draw, because a normal frame starts by clearing the flag.
void scene_draw_over_monster() {
  note("scene_draw");
  cursor_on_enemy = 1;
}

// Brings up a whole engine frame without real hardware: window and clock first, then the device,
// which needs both, then hooks and two pictures. Most state the frame code reads is global, so
// SetUp puts it back by hand; a test that changes another global has to add it there.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    menu_opened = 0;
    menu_shown = help_shown = false;
    // What the tests change: each starts from a fresh device, no scenes and a running clock.
    device_lost = 0;
    cursor_on_enemy = 0;
    paused = 0;
    clock_offset = 0;
    clear_scenes();
    fullscreen = 0;
    screen_width = 1024;
    screen_height = 768;
    frame_border_x = frame_border_y = caption_height = 0;
    music_volume = 1.0f;
    // Drops hooks an earlier test put in, such as a lambda that resets the device in the middle of
    // a frame.
    hooks = frame_hooks{};
    // The base of the clock figures below: with an offset of 20000 the game clock reads 50000 -
    // 20000 = 30000.
    platform::set_test_clock(50000);
    platform::set_window_system(&win);
    win.create("Frostmarrow", 1024, 768, false);
    // The middle of the window. 512 pixels make one logical unit at this size, so this is logical
    // (1.0, 0.75) on a screen of 2.0 by 1.5.
    win.point_client(512, 384);
    set_device_factory(make_journal_device);
    create_device();
    hooks.update_elements = hook_update_elements;
    hooks.draw_elements = hook_draw_elements;
    hooks.game_menu_shown = hook_menu_shown;
    hooks.open_game_menu = hook_open_menu;
    hooks.help_shown = hook_help_shown;
    hooks.update_help_pulse = hook_help_pulse;
    // Exactly two pictures, the two cursors. The counts of two released, created and live textures
    // in the lost and reset tests come from here.
    load_textures("hand, dot", FROSTMARROW_ASSETS "/tex/hud/");
    // Throws away what creating the device and loading the pictures wrote, so that a test can
    // compare the whole journal. The device's own call record is not emptied here.
    journal.clear();
  }
  // The window is a member of the fixture and dies with it, so the window system has to let go of
  // it here, after the device is released.
  void TearDown() override {
    release_resources();
    release_device();
    platform::set_window_system(nullptr);
    platform::clear_test_clock();
  }

  // A live sound source from the game's own content, on the null audio driver.
  uint32_t play_click() {
    // Has to come before init_openal, since OpenAL Soft reads the variable when it picks its
    // driver.
    setenv("ALSOFT_DRIVERS", "null", 1);  // no sound card needed, also when run directly
    // Zero means there is no source; callers assert against it before they go on.
    if (!init_openal()) return 0;
    if (!load_sound(FROSTMARROW_ASSETS "/sound/", "click.ogg")) return 0;
    return play_sound("click.ogg", 1.0f, true);
  }
  static float gain_of(uint32_t source) {
    // A gain can't be negative, so if the query fails and leaves the variable alone, -1 is not
    // mistaken for a muted source.
    float g = -1;
    alGetSourcef(source, AL_GAIN, &g);
    return g;
  }

  journal_window win;
};

TEST_F(FrameTest, NormalFrameRunsItsStepsInOrder) {
  register_scene("first", scene_update, scene_draw);
  help_shown = true;
  run_frame();
  // The comparison is exact, so an extra or repeated step fails too. The scene hooks draw nothing;
  // the single "draw" is the cursor, which comes after the elements and so lies on top of them.
  const std::vector<std::string> want = {
      "test_coop", "begin", "clear", "poll", "update_elements", "scene_update", "scene_draw",
      "depth_off", "help_shown?", "help_pulse", "draw_elements", "draw", "end", "present"};
  EXPECT_EQ(journal, want);
  for (const auto& c : the_device->calls) {
    if (c.kind == platform::recorded_call::clear) {
      // Opaque black, as ARGB.
      EXPECT_EQ(c.colour, 0xFF000000u);
    }
  }
}

TEST_F(FrameTest, HelpPulseOnlyWhileAHelpPageIsShown) {
  help_shown = false;
  run_frame();
  for (const auto& s : journal) EXPECT_NE(s, "help_pulse");
}

TEST_F(FrameTest, ElementsRunOnRealTimeAndScenesOnTheGameClock) {
  register_scene("first", scene_update, scene_draw);
  clock_offset = 20000;
  run_frame();
  EXPECT_EQ(clock_in_scene, 30000) << "the game clock advances to real time minus the offset";
  EXPECT_EQ(clock_in_update_elements, 50000);
  EXPECT_EQ(clock_in_draw_elements, 50000);
  // The element pass ran on real time, so this also shows that the frame put the game clock back
  // afterwards.
  EXPECT_EQ(game_clock, 30000);

  paused = 1;
  // A running clock would now read 51000 - 20000 = 31000, so 30000 can only mean that it stood
  // still.
  platform::advance_test_clock(1000);
  run_frame();
  EXPECT_EQ(clock_in_scene, 30000) << "a paused clock stays";
  EXPECT_EQ(clock_in_update_elements, 51000);
  EXPECT_EQ(game_clock, 30000);
}

// What a button's callback arms for the match reads the match's clock inside
// the element pass, whether the match runs or stands and also when the
// millisecond ticks during the pass; outside a pass the scope changes nothing.
int32_t match_clock_in_pass = 0, pass_clock_after_scope = 0;
void hook_update_elements_with_scope() {
  // Makes a fresh reading differ from a saved one. The pass starts at 50000 and the callback runs
  // at 50001: working out the match clock anew would give 30001, and reading real time again after
  // the scope would give 50001. The tests expect 30000 and 50000, the values the frame already
  // had.
  platform::advance_test_clock(1);  // the clock ticks between the pass's start and the callback
  {
    match_time_scope on_match;
    match_clock_in_pass = game_clock;
  }
  pass_clock_after_scope = game_clock;
}

TEST_F(FrameTest, AMatchTimeScopeReadsTheMatchClockInsideTheElementPass) {
  hooks.update_elements = hook_update_elements_with_scope;
  clock_offset = 20000;
  run_frame();
  EXPECT_EQ(match_clock_in_pass, 30000) << "running";
  EXPECT_EQ(pass_clock_after_scope, 50000) << "the pass's real time comes back";
  EXPECT_EQ(game_clock, 30000);

  paused = 1;
  platform::advance_test_clock(5000);
  // The hook's own tick and the 5000 ms bring real time to 55001 before this frame, yet the match
  // clock must still read 30000.
  run_frame();
  EXPECT_EQ(match_clock_in_pass, 30000) << "standing";
  EXPECT_EQ(game_clock, 30000);

  game_clock = 1234;
  {
    match_time_scope outside;
    EXPECT_EQ(game_clock, 1234) << "outside a pass";
  }
  EXPECT_EQ(game_clock, 1234);
}

TEST_F(FrameTest, CursorIsTheHandAtTheMouseOrTheDotCentredOverAMonster) {
  win.point_client(256, 192);  // logical (0.5, 0.375)
  register_scene("first", scene_update, scene_draw);
  run_frame();
  auto draws = the_device->draws();
  ASSERT_FALSE(draws.empty());
  // The cursor is the last thing drawn in a frame, so the last strip is the one to look at.
  // Corners 0 and 3 are opposite: the hand has its top left corner at the mouse and is 0.08 wide
  // and high, 0.5 to 0.58.
  auto hand = draws.back();
  EXPECT_EQ(hand.texture, find_texture("hand")->handle);
  EXPECT_FLOAT_EQ(hand.v[0].x, 0.5f);
  EXPECT_FLOAT_EQ(hand.v[0].y, 0.375f);
  EXPECT_FLOAT_EQ(hand.v[3].x, 0.58f);
  EXPECT_FLOAT_EQ(hand.v[3].y, 0.455f);
  EXPECT_EQ(hand.v[0].colour, 0xFFFFFFFFu);

  // Swaps the function in the scene already registered, so the next frame differs only in the flag
  // raised while drawing.
  scene_list.front().draw = scene_draw_over_monster;
  the_device->forget();
  run_frame();
  auto dot = the_device->draws().back();
  EXPECT_EQ(dot.texture, find_texture("dot")->handle);
  // The dot is 0.06 wide and high and centred on the mouse: 0.5 - 0.03 = 0.47 to 0.53 across,
  // 0.375 - 0.03 = 0.345 to 0.405 down.
  EXPECT_FLOAT_EQ(dot.v[0].x, 0.47f);
  EXPECT_FLOAT_EQ(dot.v[0].y, 0.345f);
  EXPECT_FLOAT_EQ(dot.v[3].x, 0.53f);
  EXPECT_FLOAT_EQ(dot.v[3].y, 0.405f);

  // This scene leaves the flag alone, so the 1 from the frame before would keep the dot on screen
  // if the frame did not clear it.
  scene_list.front().draw = scene_draw;
  run_frame();
  EXPECT_EQ(cursor_on_enemy, 0) << "cleared at the start of every normal frame";
  EXPECT_EQ(the_device->draws().back().texture, find_texture("hand")->handle);
}

TEST_F(FrameTest, HandAtTheRightEdgeIsClampedAndDrawnPartlyOffScreen) {
  // Far outside the 1024 by 768 client. The position is held to the logical corner (2.0, 1.5), but
  // the picture keeps its size and so reaches to 2.08.
  win.point_client(5000, 5000);
  run_frame();
  auto hand = the_device->draws().back();
  EXPECT_FLOAT_EQ(hand.v[0].x, 2.0f);
  EXPECT_FLOAT_EQ(hand.v[0].y, 1.5f);
  EXPECT_FLOAT_EQ(hand.v[3].x, 2.08f);
}

TEST_F(FrameTest, LostDeviceDuringAMatch) {
  register_scene("game", scene_update, scene_draw);
  uint32_t source = play_click();
  ASSERT_NE(source, 0u);
  game_clock = 40000;
  the_device->level = coop_level::lost;
  // Several lost frames in a row tell what happens once, on losing the device, from what happens
  // in each frame: releasing the textures again each time would count six and not two.
  for (int i = 0; i < 3; ++i) {
    platform::advance_test_clock(100);
    run_frame();
  }
  EXPECT_EQ(menu_opened, 1) << "the in-game menu opens on the first lost frame only";
  EXPECT_EQ(device_lost, 1);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(game_clock, 40000);
  EXPECT_FLOAT_EQ(gain_of(source), 0.0f);
  EXPECT_EQ(the_device->count(platform::recorded_call::release_texture), 2) << "textures released once";
  EXPECT_EQ(the_device->live_textures, 0);
  EXPECT_EQ(the_device->count(platform::recorded_call::begin), 0);
  EXPECT_EQ(the_device->count(platform::recorded_call::present), 0);
  for (const auto& s : journal) {
    EXPECT_NE(s, "poll") << "no input while lost";
    EXPECT_NE(s, "scene_update");
    EXPECT_NE(s, "draw");
  }
  stop_all_sounds();
  sound_registry.clear();
  close_openal();
}

// A stream that ran dry between two frames is refilled and restarted by the frame's
// sound update: in every normal frame, in no lost or reset frame.
TEST_F(FrameTest, SoundStreamsAreServicedInEveryNormalFrame) {
  uint32_t source = play_click();
  ASSERT_NE(source, 0u);
  auto starve_then_run = [&](coop_level level) {
    // Stopping an already stopped source changes nothing, so the same step serves after the lost
    // and reset frames, where the source was left stopped.
    alSourceStop(source);  // every queued buffer now counts as played
    the_device->level = level;
    run_frame();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  };
  EXPECT_EQ(starve_then_run(coop_level::lost), AL_STOPPED) << "no refill while lost";
  EXPECT_EQ(starve_then_run(coop_level::not_reset), AL_STOPPED) << "nor in the reset frame";
  // Repeated, because refilling once would not show that the service goes on frame after frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(starve_then_run(coop_level::ok), AL_PLAYING) << i;
  stop_all_sounds();
  sound_registry.clear();
  close_openal();
}

TEST_F(FrameTest, LostDeviceOpensNoMenuWhenShownOrOutsideAMatch) {
  struct {
    const char* what;
    bool register_game;
    int32_t active;
    bool shown;
  } cases[] = {
      {"menu already shown", true, 1, true},
      {"game scene not registered yet", false, 0, false},
      {"game scene inactive", true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_scenes();
    if (c.register_game) {
      // Capitalised on purpose: the other tests register "game", and the lookup has to treat both
      // as the match scene.
      register_scene("Game", scene_update, scene_draw);  // found ignoring case
      scene_list.back().active = c.active;
    }
    menu_shown = c.shown;
    menu_opened = 0;
    // Makes each row a first lost frame again; otherwise the lack of a menu could come from the
    // device being lost already and not from the row's own condition.
    device_lost = 0;
    the_device->level = coop_level::lost;
    run_frame();
    EXPECT_EQ(menu_opened, 0);
    EXPECT_EQ(paused, 1);
  }
}

TEST_F(FrameTest, ResetPathReloadsResumesAndSetsMusicVolume) {
  register_scene("game", scene_update, scene_draw);
  uint32_t source = play_click();
  ASSERT_NE(source, 0u);
  music_volume = 0.4f;
  clock_offset = 7000;
  game_clock = 43000;
  the_device->level = coop_level::lost;
  run_frame();
  // The lost frame opened the menu through the hook, which set this flag. Left set, it would keep
  // the clock paused after the reset, as the next test shows.
  menu_shown = false;  // the player closed the menu before the device came back
  help_shown = true;   // a help page that had paused the clock does not hold it
  platform::advance_test_clock(5000);
  the_device->level = coop_level::not_reset;
  // Drops the lost frame's entries, among them the two texture releases, so the list below holds
  // the reset frame alone.
  journal.clear();
  run_frame();

  // The textures were already released on the lost frame: the reset only reloads them.
  const std::vector<std::string> want = {
      "test_coop", "end", "reset", "restyle_windowed", "show", "create_texture", "create_texture",
      "setup_state", "begin"};
  EXPECT_EQ(journal, want);
  EXPECT_EQ(device_lost, 0);
  EXPECT_EQ(paused, 0);
  // 50000 at the start, 5000 passed while lost and 100 waited in the reset make 55100. The old
  // offset of 7000 is gone, since the clock now equals real time.
  EXPECT_EQ(game_clock, 55100) << "the reset set the clock to real time, after its 100 ms wait";
  EXPECT_EQ(clock_offset, 0);
  // The click was started at 1.0 and muted by the lost frame, so 0.4 can only come from
  // music_volume.
  EXPECT_FLOAT_EQ(gain_of(source), 0.4f);
  EXPECT_EQ(the_device->live_textures, 2);
  EXPECT_EQ(the_device->count(platform::recorded_call::present), 0) << "the reset frame draws nothing";
  EXPECT_EQ(platform::time_ms(), 55100u) << "the reset waits 100 ms";
  stop_all_sounds();
  sound_registry.clear();
  close_openal();
}

TEST_F(FrameTest, ResetKeepsThePauseWhileTheInGameMenuIsShown) {
  register_scene("game", scene_update, scene_draw);
  the_device->level = coop_level::lost;
  run_frame();
  // Checks the premise: the menu was opened by the lost frame itself, not by the test.
  ASSERT_TRUE(menu_shown);
  the_device->level = coop_level::not_reset;
  run_frame();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(device_lost, 0);
}

TEST_F(FrameTest, FullScreenSwitchInTheMiddleOfAFrameStillDrawsAndPresents) {
  // Border width, border height and caption height that the scripted window reports when it is
  // measured.
  win.metrics = {3, 4, 20};
  frame_border_x = 3;
  frame_border_y = 4;
  caption_height = 20;
  // Resets the device from inside the element pass, as a settings button would, while the frame's
  // scene is open. The "end" right after "update_elements" is the reset closing that scene; the
  // frame must then carry on in the new one.
  hooks.update_elements = [] {
    note("update_elements");
    fullscreen = 1;
    reset_device();
  };
  run_frame();
  const std::vector<std::string> head = {"test_coop", "begin", "clear", "poll",
                                         "update_elements", "end"};
  // Keeps the range below inside the journal. Only the first six entries and the last three are
  // compared; what the reset does between them is left open.
  ASSERT_GE(journal.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + head.size()), head);
  EXPECT_EQ(journal.back(), "present");
  EXPECT_EQ(journal[journal.size() - 2], "end");
  EXPECT_EQ(journal[journal.size() - 3], "draw") << "the cursor is drawn after the reset";
  EXPECT_TRUE(win.is_fullscreen);
  EXPECT_EQ(frame_border_x, 0);
  EXPECT_EQ(frame_border_y, 0);
  EXPECT_EQ(caption_height, 0);
  bool saw_reset = false;
  // Comes before the switch back to a window, so each reset recorded so far has to be a
  // full-screen one. The flag guards against the loop finding none and passing without a check.
  for (const auto& c : the_device->calls) {
    if (c.kind != platform::recorded_call::reset) continue;
    saw_reset = true;
    EXPECT_TRUE(c.params.fullscreen);
    EXPECT_EQ(c.params.width, 1024);
    EXPECT_EQ(c.params.height, 768);
  }
  EXPECT_TRUE(saw_reset);

  // Back to a window: the metrics are measured again and the client size restored.
  fullscreen = 0;
  // Unlike the earlier 1024 by 768, so a client size merely left as it was would be noticed. The
  // zeroed borders do the same for the metrics.
  screen_width = 800;
  screen_height = 600;
  reset_device();
  EXPECT_FALSE(win.is_fullscreen);
  EXPECT_EQ(win.client_w, 800);
  EXPECT_EQ(win.client_h, 600);
  EXPECT_EQ(frame_border_x, 3);
  EXPECT_EQ(frame_border_y, 4);
  EXPECT_EQ(caption_height, 20);
}

TEST_F(FrameTest, SetupRenderStateSetsTheClockToRawTime) {
  game_clock = 12;
  // Both figures are far from SetUp's 50000, so 777 can only have been read from the clock during
  // the call.
  platform::set_test_clock(777);
  setup_render_state();
  EXPECT_EQ(game_clock, 777);
  EXPECT_EQ(journal, std::vector<std::string>{"setup_state"});
}

// A plain TEST, because the fixture would already have created a working device. EXPECT_EXIT runs
// the call in a child process, so the exit does not end the test program.
TEST(DeviceCreationFailure, NoGraphicsShowsTheBoxAndExitsWithZero) {
  journal_window win;
  // The check for graphics fails before any device is asked for, which gives a different box from
  // the test below.
  win.graphics = false;
  platform::set_window_system(&win);
  EXPECT_EXIT(create_device(), ::testing::ExitedWithCode(0),
              "box\\[DX9 not present\\|DX9 not present\\]");
}

TEST(DeviceCreationFailure, NoDeviceShowsTheErrorBoxAndExitsWithZero) {
  journal_window win;
  platform::set_window_system(&win);
  win.create("Frostmarrow", 1024, 768, false);
  // The window is created and reports graphics here, so the null from the factory is what fails.
  set_device_factory(make_no_device);
  EXPECT_EXIT(create_device(), ::testing::ExitedWithCode(0),
              "box\\[Error\\|Device creating fault: not support DX9.0c\\]");
}

}  // namespace
