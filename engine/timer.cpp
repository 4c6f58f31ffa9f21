#include "engine/timer.h"

#include "engine/game_clock.h"

namespace {
// now + delay, wrapping like the 32-bit clock.
int32_t after_delay(int32_t delay) {
  return static_cast<int32_t>(static_cast<uint32_t>(game_clock) + static_cast<uint32_t>(delay));
}
}  // namespace

void timer::set(int32_t ms, bool looping) {
  duration = ms;
  start = after_delay(delay);
  loop = looping ? 1 : 0;
}

void timer::restart() { start = after_delay(delay); }

float timer::progress() {
  int32_t now = game_clock;
  if (now < start) return 0.0f;
  // 32-bit arithmetic as the clock itself, unsigned: now is not before start, so
  // the time since it is never negative, even when it exceeds 2^31 (a start of -1
  // read at the clock's signed end). 0/0 at now == start gives NaN, which every
  // caller's "is it over" test reads as not over.
  float p = static_cast<float>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start)) /
            static_cast<float>(duration);
  if (p >= 1.0f) {
    if (loop) start = now;
    return 1.0f;
  }
  return p;
}
