#pragma once
// The game's calls up into the screens, which sit above it: the in-game menu,
// the end-of-match dialogs, the progress file, the main menu, and the screens'
// callbacks that a match set-up stores in its buttons. The screens fill the
// table at start-up (install_screens_hooks); tests fill their own. An empty slot
// does nothing and answers false; an empty callback slot leaves the button
// without that callback.
#include "engine/hook.h"

struct screen_calls {
  // In-game menu; also the click callback of "tomenu".
  void (*open_game_menu)() = nullptr;
  // End-of-match dialogs.
  void (*show_win_dialog)() = nullptr;
  void (*show_lose_dialog)() = nullptr;
  void (*show_survive_game_over)() = nullptr;
  // The current profile's campaign progress: current_map written, or read
  // (false when there is none, current_map unchanged).
  void (*save_current_map)() = nullptr;
  bool (*load_current_map)() = nullptr;
  // The main menu; also the click callback of "exita".
  void (*open_main_menu)() = nullptr;

  // Button callbacks of the in-game menu and its settings panel.
  void (*on_game_menu_continue)() = nullptr;
  void (*on_ingame_replay)() = nullptr;
  void (*on_game_menu_settings)() = nullptr;
  void (*on_ingame_settings_back)() = nullptr;
  void (*on_fullscreen_toggle)() = nullptr;
  void (*on_volume_scroll)() = nullptr;
  void (*on_hover_sound)() = nullptr;
};

extern screen_calls screens;
