#pragma once
// Monsters enter the map: in a campaign match wave after wave, each wave's
// regular monsters and then its bosses, the next wave only once the map is
// clear; in survive as long as fewer than monsters_max are alive, with a boss
// every monsters_between_boss monsters.

// One spawn opportunity per spawn_timer period, held while the storm blows or
// the wave gate is closed (a step of the game scene's update).
void run_spawning();

// The next wave: its present flags dealt, its counters back to 0. Clears
// bonus_dropped, so each wave may drop a bonus again.
void advance_wave();

// A new monster at the map's start cell heading for its target, appended to
// enemy_list; `boss` only counts in a campaign match (survive decides itself).
void create_monster(bool boss);
