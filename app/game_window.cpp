#include "app/app.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/settings_values.h"
#include "game/match/match_state.h"

void create_window() {
  auto& w = platform::windows();
  // A failed window shows up as a failed device.
  w.create("Frostmarrow", screen_width, screen_height, fullscreen != 0);
  if (!fullscreen) measure_window_metrics();
  w.show();
  w.show_cursor(false);  // the frame draws its own cursor
}

void window_proc(const platform::message& m) {
  switch (m.type) {
    case platform::message_type::character:
      queue_typed_char(static_cast<uint8_t>(m.value));
      return;
    case platform::message_type::key_up:
      queue_key_up(static_cast<uint8_t>(m.value));
      return;
    case platform::message_type::kill_focus:
      if (in_game) pause_clock();
      return;
    case platform::message_type::set_focus:
      // Only the menu's visible flag counts, not its fade. A finished match
      // stays where its dialog stopped it.
      if (in_game && !ask_hook(hooks.game_menu_visible) && !ask_hook(hooks.match_finished)) resume_clock();
      return;
    case platform::message_type::close:
      quit_requested = 1;
      end_process();
    default:
      return;
  }
}
