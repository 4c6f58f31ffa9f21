#include "engine/timer.h"

#include "engine/game_clock.h"

void timer::set(int32_t ms, bool looping) {
  duration = ms;
  start = game_clock + delay;
  loop = looping ? 1 : 0;
}

void timer::restart() { start = game_clock + delay; }

float timer::progress() {
  int32_t now = game_clock;
  if (now < start) return 0.0f;
  // 32-bit arithmetic as the clock itself; 0/0 at now == start gives NaN, which
  // every caller's "is it over" test reads as not over.
  float p = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(now) -
                                                    static_cast<uint32_t>(start))) /
            static_cast<float>(duration);
  if (p >= 1.0f) {
    if (loop) start = now;
    return 1.0f;
  }
  return p;
}
