#pragma once
#include <cstdint>

namespace platform {

// Real time reads this many milliseconds when the program starts. Counting from
// the start rather than from the machine's boot keeps the signed 32-bit clock
// positive for about 23 days of running, and starting well past zero makes a
// start of -1 (an element shown at once, a timer expired) read as long past for
// every span the program times, from the very first frame on.
constexpr uint32_t clock_at_start_ms = 100000000;

// Milliseconds since the program started, from clock_at_start_ms on, 32-bit and
// wrapping, like a multimedia timer.
uint32_t time_ms();
// What time_ms() reads after elapsed_ms of running.
uint32_t clock_after(uint64_t elapsed_ms);

// Tests drive time themselves: while a test clock is set, time_ms() returns it.
void set_test_clock(uint32_t ms);
void advance_test_clock(uint32_t ms);
void clear_test_clock();

void sleep_ms(uint32_t ms);

}  // namespace platform
