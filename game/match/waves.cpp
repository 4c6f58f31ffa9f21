/*
 * Defines the one timer that holds back the spawning of monsters.
 */
#include "game/match/waves.h"

timer wave_gate;
