#include "game/match/survive_clock.h"

#include "game/match/match_state.h"

void tick_survive_clock() {
  if (wave_mode) return;  // the waves count instead; the timer stays run out
  const float p = survive_clock_timer.progress();
  if (!(p >= 1.0f || p > 0.999f)) return;
  if (++clock_seconds > 59) {
    clock_seconds = 0;
    if (++clock_minutes > 59) {
      clock_minutes = 0;
      if (++clock_hours > 12) clock_hours = 0;  // the hours run 0 to 12
    }
  }
  survive_clock_timer.restart();
}
