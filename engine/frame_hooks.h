#pragma once
// Steps of the frame that belong to higher layers (screen elements, help pages,
// the in-game menu). Each layer installs its functions from its own install
// function at start-up.
#include "engine/hook.h"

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
  // An end dialog is up over a finished match: nothing of the match may run.
  bool (*match_finished)() = nullptr;
};

extern frame_hooks hooks;
