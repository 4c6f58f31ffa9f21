#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/frame_hooks.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/sound.h"

namespace {
// The scene "base" exists only to run the boot loader once the logo is done.
void base_update() { run_hook(hooks.load_all_and_register_scenes); }
void base_draw() {}
}  // namespace

void app_main() {
  run_hook(hooks.init_profiles_folder);
  quit_requested = 0;
  create_window();
  create_device();
  platform::windows().show();
  init_openal();  // the game runs silent without an audio device
  clear_fonts();
  run_hook(hooks.reset_element_list);
  clear_registries();
  register_scene("base", base_update, base_draw);
  run_hook(hooks.start_logo_scene);
  message_loop();
}

void app_shutdown() {
  clear_scenes();
  if (hooks.gui_clear) hooks.gui_clear();
  else clear_fonts();
  release_resources();
  release_device();
  platform::windows().destroy();
  close_openal();
  quit_requested = 0;
  clear_effects();
}
