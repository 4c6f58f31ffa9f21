#pragma once
// The scene "game": one frame of a match, in a fixed order. It runs every frame
// while the scene is active, also while the game is paused (a help page, the
// in-game menu, an end-of-match dialog): then the game clock stands still and
// no timer runs out, but every step still runs.

// The scene's update callback.
void update_game_scene();
// The scene's draw callback: the match painted from back to front. The screen
// elements (the HUD) are drawn after it by the frame.
void draw_game_scene();
