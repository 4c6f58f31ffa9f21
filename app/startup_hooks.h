#pragma once
// Start-up and shutdown steps that belong to higher layers and that only the
// process's own start-up and shutdown run. app/layer_hooks.cpp fills them;
// tests fill their own. An empty slot does nothing.
#include "engine/hook.h"

struct startup_hooks {
  // The per-user folder, the profile list and the current settings.
  void (*init_profiles_folder)() = nullptr;
  // The element list emptied, room for 2048 elements reserved.
  void (*reset_element_list)() = nullptr;
  void (*start_logo_scene)() = nullptr;
  // The boot loader: the update callback of the scene "base".
  void (*load_all_and_register_scenes)() = nullptr;
  // Shutdown: every font and screen element deleted (without it, the fonts alone).
  void (*gui_clear)() = nullptr;
};

extern startup_hooks startup;
