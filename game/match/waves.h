#pragma once
// Waves and spawning: when monsters enter the map.
#include "engine/timer.h"

// Spawning waits until this is due (progress above 0.999). The match set-up arms
// it, and so does closing a tutorial page or switching the tutorial off.
extern timer wave_gate;
