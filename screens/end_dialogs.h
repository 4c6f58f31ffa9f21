#pragma once
// The dialogs at the end of a match, on the in-game display: a won campaign map
// leads to its story page, a lost one offers a replay, and the end of a survive
// match records its time and leads back to the main menu.
//
// The end checks ask for a dialog in every frame while the match stands paused;
// each dialog acts only when it first opens (its visible flag).

void show_win_dialog();
void show_lose_dialog();
void show_survive_game_over();
// "lose_replay" after a lost campaign map or survive match.
void on_lose_replay();

// Ends the match and starts it again from the start with the tutorial off: the
// same campaign map, or a new survive match. Resumes the game clock first.
void replay_match();
