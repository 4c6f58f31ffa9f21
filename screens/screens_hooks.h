#pragma once
// Installs what the screens give the frame's hooks and the game's table of calls
// into the screens (game/match/screen_calls.h).
void install_screens_hooks();
