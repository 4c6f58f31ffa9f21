#pragma once
#include <cstdint>

// A time span on the game clock. Callers often write the fields directly.
struct timer {
  int32_t duration = 1;  // 1 keeps the division of progress defined
  int32_t start = 0;     // -1 marks a timer made to look long finished
  int32_t delay = 0;     // added to now at every set or restart
  uint8_t loop = 0;

  void set(int32_t ms, bool looping);
  void restart();
  void set_delay(int32_t ms) { delay = ms; }
  void expire() { start = -1; }
  // 0 before the start, exactly 1 at or past the end (a looping timer then
  // restarts at now, dropping the overshoot), else the fraction done.
  float progress();
};

// Started, and at its end or past the caller's threshold (a NaN progress, the
// 0/0 of a zero-length timer read at its start, is not due). The threshold is a
// float like the progress: as a double, 0.99 lies just below the float 0.99, so
// a run of 10000 ms would end at 9900 ms instead of after it.
inline bool due(timer& t, float threshold) {
  const float p = t.progress();  // 0 before the start
  return p >= 1.0f || p > threshold;
}
