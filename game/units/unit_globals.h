#pragma once
// Match globals that the monsters and the snowman read and write. They belong
// with the rest of the match state and the bonuses, and move there.
#include <cstdint>
#include <vector>

struct enemy;
struct snowman;

extern std::vector<enemy*> enemy_list;  // owned: one delete each
extern snowman* the_snowman;            // null outside a match
extern int32_t zzz_effect;              // the snowman's sleep effect, 0 when none
extern float slow_factor;               // 1.0, or 2.0 while MonsterSlow acts
