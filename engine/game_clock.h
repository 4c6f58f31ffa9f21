#pragma once
// The one game clock every timer reads, in milliseconds; it stops while paused.
#include <cstdint>

extern int32_t game_clock;
extern int32_t clock_offset;  // real time minus game time
extern uint8_t paused;

// Real time: the platform's millisecond clock.
int32_t real_time();

void pause_clock();
void resume_clock();
