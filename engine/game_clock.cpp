/*
 * Keeps the game clock and two scope guards that swap it between real and match time, putting the
 * earlier reading back on exit.
 */
#include "engine/game_clock.h"

#include "platform/clock.h"

int32_t game_clock = 0;
int32_t clock_offset = 0;
uint8_t paused = 0;

namespace {
bool in_pass = false;
int32_t match_time = 0;  // game_clock as the match had it when the pass began
}  // namespace

int32_t real_time() { return static_cast<int32_t>(platform::time_ms()); }

void pause_clock() { paused = 1; }

void resume_clock() {
  // Real 5000 and game 3000 give 2000; in a pass without match_time_scope, game_clock holds real
  // time and this would be near 0.
  clock_offset = clock_diff(real_time(), game_clock);
  paused = 0;
}

real_time_pass::real_time_pass() : saved_(game_clock), outer_in_pass_(in_pass), outer_match_time_(match_time) {
  match_time = game_clock;
  in_pass = true;
  game_clock = real_time();
}

real_time_pass::~real_time_pass() {
  game_clock = saved_;
  in_pass = outer_in_pass_;
  match_time = outer_match_time_;
}

match_time_scope::match_time_scope() : pass_time_(game_clock), moved_(in_pass) {
  if (moved_) game_clock = match_time;
}

match_time_scope::~match_time_scope() {
  // Drops whatever was written to game_clock inside the scope.
  if (moved_) game_clock = pass_time_;
}
