#pragma once
// The player's keys and clicks on the map during a match: Esc opens the
// in-game menu, a right click drops the selection and the tower in hand, and a
// left click on the map picks the towers' target, places the tower in hand or
// selects a tower.
#include "engine/vec2.h"

// Esc released: the key is taken and the in-game menu opens (again, if open).
void on_escape_key();
// Right button released: no tower selected, no tower in hand.
void on_right_click();

// An end-of-match dialog ("win_bg" or "lose_bg") is up. It holds the finished
// match: nothing of it runs while the dialog is up, and only the in-game menu
// opens over it.
bool end_dialog_shown();
// The win dialog ("win_bg") is up: the map was won.
bool win_dialog_shown();

// The in-game menu's panel ("gamemenu0") is up; it is drawn over the dialogs.
bool game_menu_up();

// The in-game menu or an end-of-match dialog stands over the map. The game is
// paused then, and the map takes no clicks: a tutorial page behind the menu
// must not close (which would resume the clock), nor may a tower be built,
// paid for or selected, nor a pickup or target picked.
bool map_covered();

// What stands over the match takes the clicks of the buttons under it: the
// page's buttons are held while the map is covered (from behind they would
// close the page and let the match run on), the end dialogs' buttons while the
// menu is up (the menu's own buttons lie over them). Whatever covers runs this
// at once; the game scene runs it every frame, which gives the buttons back
// once the cover has gone, after the element pass that took it away.
void hold_buttons_under_cover();

// Left button released over the map (a screen button would have taken it).
void on_map_left_click();

// The steps of a left click. The first monster under the mouse becomes every
// tower's target (and the one marked); nothing is marked while no tower stands.
void choose_target();
// Places the tower in hand at `point` when a tower may stand there; false
// (placing mode still on) when not.
bool build_tower_at(vec2 point);
// The last finished tower under the mouse, or none.
void select_tower();
