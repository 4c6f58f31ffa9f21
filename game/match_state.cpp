/*
 * Defines the match flag, which starts at zero: no match yet.
 */
#include "game/match_state.h"

uint8_t in_game = 0;
