#pragma once
// The frames one ms before, at and one ms after the moment a timer's threshold
// is reached. A threshold is passed only above it, and in single precision, so
// at the boundary itself nothing may happen yet.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_clock.h"

namespace testing_support {

struct timer_boundary {
  std::string what;
  int32_t boundary_ms;          // after the arming: duration x threshold, a whole number
  std::function<void()> arm;    // sets the timer up afresh with the game clock at the start
  std::function<bool()> acts;   // runs the step once; did it act?
};

// Each case three times: armed at `from`, then one step at the boundary - 1,
// at the boundary and at the boundary + 1 ms; only the last may act.
inline void expect_acts_only_past(const std::vector<timer_boundary>& cases, int32_t from = 100000) {
  for (const timer_boundary& c : cases)
    for (int32_t offset : {-1, 0, 1}) {
      game_clock = from;
      c.arm();
      game_clock = from + c.boundary_ms + offset;
      EXPECT_EQ(c.acts(), offset > 0) << c.what << " at " << c.boundary_ms + offset << " ms";
    }
}

}  // namespace testing_support
