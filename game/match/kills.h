#pragma once
// Monsters on their way and their end: the next leg at each waypoint, a
// present taken at the pile, escapes, kills and what the dead leave behind.

// Every monster: its waypoint, theft, escape, next leg, update and mark.
void run_monster_pass();
// The monsters whose life ran out: drops, removal, effects.
void run_dead_monster_pass();
// The snow storm's kill, while that bonus acts.
void run_storm_kill();
