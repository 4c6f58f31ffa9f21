#pragma once
// What a monster does at the end of each leg: reach its target, take a present
// from the pile or from the ground and flee, turn toward another target, leave
// the map by the exit, or start the next leg of its path.
struct enemy;

// The monster pass of the game scene's update: for every monster, the waypoint
// step at its leg end, then (unless it escaped) its update and its grid mark.
void run_monster_pass();

// The waypoint step of one monster standing at its leg end. True when it left
// the map by the exit: the caller removes it then and counts it as escaped.
bool waypoint_step(enemy& e);
