#include "app/app.h"
#include "app/startup_hooks.h"
#include "engine/device_frame.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/sound.h"

startup_hooks startup;

namespace {
// The scene "base" exists only to run the boot loader once the logo is done.
void base_update() { run_hook(startup.load_all_and_register_scenes); }
void base_draw() {}
}  // namespace

void app_main() {
  run_hook(startup.init_profiles_folder);
  quit_requested = 0;
  create_window();
  create_device();
  platform::windows().show();
  init_openal();  // the game runs silent without an audio device
  clear_fonts();
  run_hook(startup.reset_element_list);
  clear_registries();
  register_scene("base", base_update, base_draw);
  run_hook(startup.start_logo_scene);
  message_loop();
}

void app_shutdown() {
  clear_scenes();
  if (startup.gui_clear) startup.gui_clear();
  else clear_fonts();
  release_resources();
  release_device();
  platform::windows().destroy();
  close_openal();
  quit_requested = 0;
  clear_effects();
}
