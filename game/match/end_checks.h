#pragma once
// How a match ends. On the campaign maps 0 to 3 the player wins by bringing home
// enough presents and loses when the waves are over with nothing left to bring
// home; on map 4 the pile must still hold a present when the last wave is over;
// survive ends after the sixth escape once the pile is empty. F1 and F12 held
// together win a campaign map at once (on map 4 only with presents in the pile).
//
// The dialogs belong to the screens (game/match/screen_calls.h), and must take
// a repeated call as one. Once a dialog is up the game scene runs no more of the
// finished match, these checks included (game/match/game_scene.cpp).

// The last step of the game scene's update.
void run_end_checks();
