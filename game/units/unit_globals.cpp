/*
 * Gives the match globals storage and their values outside a match.
 */
#include "game/units/unit_globals.h"

std::vector<enemy*> enemy_list;
snowman* the_snowman = nullptr;
int32_t zzz_effect = 0;
float slow_factor = 1.0f;
