#pragma once
// The boot loader: every resource of the program, the scenes, the timers of the
// menus and the HUD, then the main menu. It runs once, inside the logo scene's
// draw callback, and runs three whole frames itself so that the loading
// picture is shown while it works.
#include "engine/scenes.h"
#include "screens/boot_lists.h"

// The callbacks of the scenes that the game and the campaign own. Their
// modules fill this before the boot (install_screens_hooks); an empty slot
// registers the scene without that callback.
struct boot_scene_table {
  scene_callback update_game_scene = nullptr;
  scene_callback draw_game_scene = nullptr;
  scene_callback update_editor_scene = nullptr;
  scene_callback title_scene_update = nullptr;
};
extern boot_scene_table boot_scenes;

void load_all_and_register_scenes();

// The draw callback of the scene "loading": the loading picture over the screen.
void loading_scene_draw();

// Parts of the load that developer tools share.
void load_name_list(const name_list& list);  // textures
void load_logo_and_fonts();                  // the logo, the font files, the cursor, the fonts
void load_main_textures();                   // the pictures of the menus and the match
void load_sprites_and_layouts();             // shot pictures, screen and story layouts
