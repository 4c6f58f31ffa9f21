#pragma once
// The in-game menu over a running match (layout "ingame"): it pauses the game
// and offers to go on, to replay the map, the settings panel, or the main menu.

// "tomenu", Esc in a match, or the first frame of a lost device. Opening it
// again while it is up opens it anew; while an end dialog is up it stays shut.
void open_game_menu();
// "continue": back to the match. The clock stays paused while a tutorial page
// or an end-of-match dialog is up, so a finished match never runs on.
void on_game_menu_continue();
// "replay": the same campaign map, or a new survive match, with the tutorial off.
void on_ingame_replay();
