#pragma once
// State of the match in progress.
#include <cstdint>

// A match exists: losing the window's focus pauses the game clock only then.
extern uint8_t in_game;
