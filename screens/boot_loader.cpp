#include "screens/boot_loader.h"

#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/registries.h"
#include "engine/sound.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "screens/main_menu.h"
#include "screens/menu_scene.h"
#include "ui/element.h"

boot_scene_table boot_scenes;

namespace {

void set_scene_active(const char* name, int32_t active) {
  if (scene* s = find_scene(name)) s->active = active;
}

// Only "loading" stays on: the nested frames draw nothing else.
void register_boot_scenes() {
  register_scene("game", boot_scenes.update_game_scene, boot_scenes.draw_game_scene);
  register_scene("editor", boot_scenes.update_editor_scene, nullptr);
  register_scene("title", boot_scenes.title_scene_update, nullptr);
  set_scene_active("editor", 0);
  set_scene_active("game", 0);
  register_scene("menu", nullptr, menu_scene_draw);
  set_scene_active("menu", 0);
  set_scene_active("title", 0);
  register_scene("loading", nullptr, loading_scene_draw);
}

void load_sounds() {
  for (const char* name : boot_sounds) load_sound(sound_folder, name);  // a failed one is skipped
}

// The HUD's lights blink at the balance's pace; the presents' first run starts
// together, the stagger applies from their next restart.
void arm_display_timers() {
  lights_timer.set(animation_lights, true);
  for (int i = 0; i < present_anim_count; ++i) {
    present_anim_timers[i].set(640, false);
    present_anim_timers[i].set_delay(i * 100);
  }
}

}  // namespace

void load_name_list(const name_list& list) { load_textures(list.names, list.folder); }

void load_logo_and_fonts() {
  load_name_list(logo_textures);
  register_datafiles(font_datafiles.names, font_datafiles.folder);
  load_name_list(cursor_textures);
  load_name_list(loading_textures);
  for (const font_source& f : boot_fonts) add_font(f.name, f.datafile);
}

void load_main_textures() {
  for (const name_list& list : main_textures) load_name_list(list);
}

void load_sprites_and_layouts() {
  for (const name_list& list : sprite_textures) load_name_list(list);
  register_datafiles(layout_datafiles.names, layout_datafiles.folder);
  register_datafiles(story_datafiles.names, story_datafiles.folder);
}

void load_all_and_register_scenes() {
  release_resources();  // the splashes and the early cursor go
  gui_clear();
  load_logo_and_fonts();
  register_boot_scenes();
  load_gameset(0);  // a bad balance file asks to quit; the load still ends in the menu
  load_sounds();
  run_frame();  // the loading picture appears
  load_main_textures();
  run_frame();
  load_sprites_and_layouts();
  load_effects();
  run_frame();
  set_scene_active("loading", 0);
  arm_display_timers();
  open_main_menu();
}

void loading_scene_draw() { draw_texture("loading", rgba(255, 255, 255, 255), 0, 0, 2.0f, 1.5f); }
