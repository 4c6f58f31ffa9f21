#pragma once
// Steps of the frame, of start-up and of shutdown that belong to higher layers
// (screen elements, help pages, the in-game menu, boot). Each layer installs its
// functions at start-up; a hook left empty does nothing and answers false.

struct frame_hooks {
  // Screen elements: the update pass (fades, hovers, clicks) and the draw pass.
  void (*update_elements)() = nullptr;
  void (*draw_elements)() = nullptr;
  // The image "gamemenu0" (the in-game menu): shown as element::is_shown says,
  // and its bare visible flag (what regaining focus looks at).
  bool (*game_menu_shown)() = nullptr;
  bool (*game_menu_visible)() = nullptr;
  void (*open_game_menu)() = nullptr;
  // The image "help_bg" is shown: a tutorial help page is open.
  bool (*help_shown)() = nullptr;
  void (*update_help_pulse)() = nullptr;

  // Start-up: the per-user folder, the profile list and the current settings;
  // the logo scene; the boot loader (the update callback of the scene "base").
  void (*init_profiles_folder)() = nullptr;
  void (*start_logo_scene)() = nullptr;
  void (*load_all_and_register_scenes)() = nullptr;
  // Start-up: the element list emptied, room for 2048 elements reserved.
  void (*reset_element_list)() = nullptr;
  // Shutdown: every font and screen element deleted (without it, the fonts alone).
  void (*gui_clear)() = nullptr;
};

extern frame_hooks hooks;

inline void run_hook(void (*hook)()) {
  if (hook) hook();
}
inline bool ask_hook(bool (*hook)()) { return hook ? hook() : false; }
