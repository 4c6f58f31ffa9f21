/*
 * Fills three tables of function pointers, boot_scenes, screens and hooks, with functions of the
 * screens. Callers that know only a table reach the screens through it, so they need no include of
 * a screen's header. The entries are plain assignments: they depend on no order among themselves,
 * and running the function again stores the same values.
 */
#include "screens/screens_hooks.h"

#include "engine/frame_hooks.h"
#include "game/match/editor_scene.h"
#include "game/match/game_scene.h"
#include "game/match/screen_calls.h"
#include "screens/boot_loader.h"
#include "screens/credits.h"
#include "screens/end_dialogs.h"
#include "screens/game_menu.h"
#include "screens/main_menu.h"
#include "screens/profile_files.h"
#include "screens/settings_screen.h"

void install_screens_hooks() {
  boot_scenes.update_game_scene = update_game_scene;
  boot_scenes.draw_game_scene = draw_game_scene;
  boot_scenes.update_editor_scene = update_editor_scene;
  boot_scenes.title_scene_update = title_scene_update;
  screens.save_current_map = save_current_map;
  screens.load_current_map = load_current_map;
  screens.open_main_menu = open_main_menu;
  screens.on_game_menu_settings = on_game_menu_settings;
  screens.on_ingame_settings_back = on_ingame_settings_back;
  screens.on_fullscreen_toggle = on_fullscreen_toggle;
  screens.on_volume_scroll = on_volume_scroll;
  screens.open_game_menu = open_game_menu;
  screens.on_game_menu_continue = on_game_menu_continue;
  screens.on_ingame_replay = on_ingame_replay;
  screens.show_win_dialog = show_win_dialog;
  screens.show_lose_dialog = show_lose_dialog;
  screens.show_survive_game_over = show_survive_game_over;
  // open_game_menu is stored in two tables, here and in screens above, so a replacement has to go
  // into both.
  hooks.open_game_menu = open_game_menu;
  screens.on_hover_sound = on_hover_sound;
}
