#pragma once
// The program's start-up up to its main menu in a real window, without the
// splashes: what the programs that measure or compare real-window frames
// share. A program that draws through its own device sets the device factory
// before calling it.
#include <cstdint>

#include "app/app.h"
#include "app/startup_hooks.h"
#include "engine/device_frame.h"
#include "engine/fonts.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "platform/window.h"

namespace heavy_match {

inline void boot_to_main_menu(int32_t width, int32_t height) {
  install_layer_hooks();
  run_hook(startup.init_profiles_folder);
  fullscreen = 0;
  screen_width = width;
  screen_height = height;
  quit_requested = 0;
  create_window();
  create_device();
  platform::windows().show();
  init_openal();
  clear_fonts();
  run_hook(startup.reset_element_list);
  clear_registries();
  run_hook(startup.load_all_and_register_scenes);
}

}  // namespace heavy_match
