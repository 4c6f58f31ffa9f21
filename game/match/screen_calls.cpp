/*
 * Holds the one shared table, its slots null until filled.
 */
#include "game/match/screen_calls.h"

screen_calls screens;
