#pragma once
// The survive clock: in a survive match the HUD clock counts the seconds played,
// from 0:00:00 to 12:59:59 and round again. It stands still while paused.

// Once a frame: a second on when its timer ran out (survive only).
void tick_survive_clock();
