#pragma once
// The one game clock every timer reads, in milliseconds; it stops while paused.
#include <cstdint>

extern int32_t game_clock;
extern int32_t clock_offset;  // real time minus game time
extern uint8_t paused;

// Real time: the platform's millisecond clock.
int32_t real_time();

// a - b on the 32-bit millisecond clock, wrapping like the clock itself.
inline int32_t clock_diff(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

void pause_clock();
void resume_clock();
