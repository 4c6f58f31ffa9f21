#pragma once
// Starting and ending a match. The screens call these from their buttons: the
// main menu's "survive" and "continue", the campaign pages and the replays. A
// match then runs as the scene "game" until end_match.
#include <cstdint>

// Survive: map 4 without waves, the clock counting the seconds held out.
void start_survive_game();
// Campaign map 0 to 4; stores the map as the current profile's progress.
void start_map_game(int32_t map_number);
// The campaign again from the map the current profile reached, without the
// tutorial. Nothing starts when the profile has no saved map.
void continue_campaign();
// Frees every object of the match and hands the screen to the menu scene. Safe
// without a match and when run twice.
void end_match();

// Every set-up seeds rand() from the millisecond clock; a test can fix the seed
// so that the match's draws repeat.
void fix_match_seed(uint32_t seed);
void unfix_match_seed();
void seed_match_random();
