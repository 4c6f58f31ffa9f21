/*
 * Owns the graphics device and runs one frame at a time on it. Each call of run_frame asks the
 * device for its state and takes one of three paths: mute and pause while it is lost, rebuild it
 * once it can be reset, or update and draw. The paths share the game clock, the pause flag and
 * device_lost. create_device has to come first, since without a current device a frame does
 * nothing.
 */
#include "engine/device_frame.h"

#include "engine/draw.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "platform/clock.h"
#include "platform/gl_device.h"
#include "platform/window.h"

uint8_t device_lost = 0;
uint8_t cursor_on_enemy = 0;

namespace {

std::unique_ptr<platform::device> the_device;
device_factory factory = nullptr;

std::unique_ptr<platform::device> make_gl_device() {
  return platform::create_gl_device(platform::windows());
}

platform::device_params current_params() {
  return {screen_width, screen_height, fullscreen != 0};
}

// The scene "game" counts as running only once the boot loader registered it.
bool game_scene_active() {
  scene* s = find_scene("game");
  return s && s->active == 1;
}

// The hand hangs from the mouse point by its corner, while the dot is centred on it: with the
// mouse at x 1.00 it spans 0.97 to 1.03.
void draw_cursor() {
  const rgba white(255, 255, 255, 255);
  if (!cursor_on_enemy)
    draw_texture("hand", white, mouse_x(), mouse_y(), 0.08f, 0.08f);
  else
    draw_texture("dot", white, mouse_x() - 0.03f, mouse_y() - 0.03f, 0.06f, 0.06f);
}

void lost_frame() {
  // Only the first lost frame releases the textures and opens the menu; later ones just repeat the
  // mute and the pause.
  if (!device_lost) {
    device_lost = 1;
    release_textures();
    if (!ask_hook(hooks.game_menu_shown) && game_scene_active()) run_hook(hooks.open_game_menu);
  }
  set_all_sounds_gain(0.0f);
  paused = 1;
}

void reset_frame() {
  // Saved before the reset, because setup_render_state overwrites the game clock with real time.
  const int32_t held = game_clock;
  reset_device();
  device_lost = 0;
  // The reset set the clock to real time, so game time now equals real time.
  resume_clock();
  if (ask_hook(hooks.game_menu_shown) && game_scene_active()) paused = 1;
  // A finished match stays where its dialog stopped it: the time away passes
  // for nothing behind the dialog.
  if (ask_hook(hooks.match_finished) && game_scene_active()) {
    game_clock = held;
    paused = 1;
  }
  set_all_sounds_gain(music_volume);
}

void normal_frame(platform::device& d) {
  update_sounds();
  // Cleared before the updates, so the dot shows only in a frame that sets the flag again.
  cursor_on_enemy = 0;
  if (!paused) game_clock = clock_diff(real_time(), clock_offset);
  d.begin_scene();
  d.clear(0xFF000000);
  poll_input();

  // Screen elements run on real time, scenes on the game clock.
  {
    real_time_pass elements;
    run_hook(hooks.update_elements);
  }

  update_scenes();
  draw_scenes();

  // Looked up again instead of using d, since a callback run above may have changed or released
  // the device.
  platform::device* now = platform::current_device();
  if (now) now->set_depth_enabled(false);
  {
    real_time_pass elements;
    if (ask_hook(hooks.help_shown)) run_hook(hooks.update_help_pulse);
    run_hook(hooks.draw_elements);
    draw_cursor();
  }

  if (now) {
    now->end_scene();
    now->present();
  }
}

}  // namespace

void set_device_factory(device_factory f) { factory = f; }

void create_device() {
  auto& w = platform::windows();
  if (!w.graphics_available()) {
    w.message_box("DX9 not present", "DX9 not present");
    end_process();
  }
  the_device = factory ? factory() : make_gl_device();
  if (!the_device) {
    w.message_box("Error", "Device creating fault: not support DX9.0c");
    end_process();
  }
  platform::set_current_device(the_device.get());
  setup_render_state();
}

void setup_render_state() {
  if (platform::device* d = platform::current_device()) d->setup_render_state();
  game_clock = real_time();
}

// Textures go before the device is reset and come back after it. The scene is ended and begun
// anew, so a caller in mid-frame can go on drawing.
void reset_device() {
  platform::device* d = platform::current_device();
  auto& w = platform::windows();
  if (d) d->end_scene();
  release_textures();
  if (d) d->reset(current_params());
  platform::sleep_ms(100);
  if (fullscreen) clear_window_metrics();
  else measure_window_metrics();
  w.restyle(fullscreen != 0, screen_width, screen_height);
  w.show();
  reload_textures();
  setup_render_state();
  if (d) d->begin_scene();
}

void release_device() {
  // The platform holds only a plain pointer, so it is cleared before the device is destroyed; a
  // different current device stays set.
  if (platform::current_device() == the_device.get()) platform::set_current_device(nullptr);
  the_device.reset();
}

void run_frame() {
  platform::device* d = platform::current_device();
  if (!d) return;
  switch (d->test_cooperative_level()) {
    case platform::coop_level::lost: lost_frame(); return;
    case platform::coop_level::not_reset: reset_frame(); return;
    case platform::coop_level::ok: normal_frame(*d); return;
  }
}
