#include "app/app.h"
#include "app/startup_hooks.h"
#include "game/game_hooks.h"
#include "screens/boot_loader.h"
#include "screens/logo_scene.h"
#include "screens/profile_files.h"
#include "screens/screens_hooks.h"
#include "ui/element.h"

// Every layer fills the frame's hooks and its own tables from one install call;
// the start-up table is filled here from what the layers offer.
void install_layer_hooks() {
  install_ui_hooks();
  install_game_hooks();
  install_screens_hooks();
  startup.init_profiles_folder = init_profiles_folder;
  startup.reset_element_list = init_gui_lists;
  startup.start_logo_scene = start_logo_scene;
  startup.load_all_and_register_scenes = load_all_and_register_scenes;
  startup.gui_clear = gui_clear;
}
