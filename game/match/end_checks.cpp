#include "game/match/end_checks.h"

// No match is won or lost yet.
void run_end_checks() {}
