/*
 * Defines the shared state that bonus::activate and bonus::update work on.
 */
#include "game/match/bonus_records.h"

bonus bonuses[5];
timer storm_kill_timer;
