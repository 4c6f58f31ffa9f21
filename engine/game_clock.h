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

// The frame's passes over the screen elements: for as long as one lives,
// game_clock reads real time (fades, hovers and the elements' callbacks run on
// it) and the match's own clock stands aside. Passes may nest.
class real_time_pass {
 public:
  real_time_pass();
  ~real_time_pass();
  real_time_pass(const real_time_pass&) = delete;
  real_time_pass& operator=(const real_time_pass&) = delete;

 private:
  int32_t saved_;
  bool outer_in_pass_;
  int32_t outer_match_time_;
};

// For as long as one lives, game_clock reads the match's own clock, also inside
// an element pass: what a button arms for the match (its timers, effects and
// pickups, a resume of the clock) then runs on the match's time, whether the
// match runs or stands. Outside a pass it changes nothing.
class match_time_scope {
 public:
  match_time_scope();
  ~match_time_scope();
  match_time_scope(const match_time_scope&) = delete;
  match_time_scope& operator=(const match_time_scope&) = delete;

 private:
  int32_t pass_time_;
  bool moved_;
};
