/*
 * Resuming recomputes the offset from current real time, so game time continues where it stopped.
 */
#include "engine/game_clock.h"

#include "platform/clock.h"

int32_t game_clock = 0;
int32_t clock_offset = 0;
uint8_t paused = 0;

int32_t real_time() { return static_cast<int32_t>(platform::time_ms()); }

void pause_clock() { paused = 1; }

void resume_clock() {
  clock_offset = clock_diff(real_time(), game_clock);
  paused = 0;
}
