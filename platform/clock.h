#pragma once
#include <cstdint>

namespace platform {

// Milliseconds from a monotonic clock, 32-bit and wrapping, like a multimedia timer.
uint32_t time_ms();

// Tests drive time themselves: while a test clock is set, time_ms() returns it.
void set_test_clock(uint32_t ms);
void advance_test_clock(uint32_t ms);
void clear_test_clock();

void sleep_ms(uint32_t ms);

}  // namespace platform
