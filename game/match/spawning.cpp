#include "game/match/spawning.h"

// No monster is spawned yet.
void run_spawning() {}
