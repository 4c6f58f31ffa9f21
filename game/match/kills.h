#pragma once
// Monsters that died: a carried present falls where the monster was heading and
// the nearest free monster is sent after it; otherwise a bonus may fall. And
// the snow storm, which kills a random monster every storm_kill_timer period.

// The dead-monster pass of the game scene's update: every monster whose dead
// flag is set drops what it drops and is removed, in one pass.
void run_dead_monster_pass();

// While the storm blows, one random monster is marked dead per period; the
// next dead-monster pass removes it, and no reward is paid for it.
void run_storm_kill();
