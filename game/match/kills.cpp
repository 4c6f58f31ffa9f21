#include "game/match/kills.h"

// The monsters are not moved or removed here yet.
void run_monster_pass() {}
void run_dead_monster_pass() {}
void run_storm_kill() {}
