#pragma once
// Spawning: new monsters at the map's start and the waves' advance.

// Once a frame of a match, after the map clicks and the storm.
void run_spawning();
