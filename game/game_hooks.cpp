/*
 * Assigns three entries of the global `hooks`; calling it again stores the same values.
 */
#include "game/game_hooks.h"

#include "engine/frame_hooks.h"
#include "game/match/map_input.h"
#include "game/match/tutorial.h"

void install_game_hooks() {
  hooks.help_shown = help_panel_shown;
  hooks.update_help_pulse = update_help_pulse;
  hooks.match_finished = end_dialog_shown;
}
