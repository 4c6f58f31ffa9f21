/*
 * Tells time from the steady clock or from a value tests set; one flag switches both reading and
 * sleeping.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
bool test_clock_set = false;
uint32_t test_clock_value = 0;
const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();
}  // namespace

uint32_t clock_after(uint64_t elapsed_ms) {
  // After 4194967296 ms the sum reaches 2^32 and reads 0.
  return clock_at_start_ms + static_cast<uint32_t>(elapsed_ms);  // unsigned: wraps at 2^32
}

uint32_t time_ms() {
  if (test_clock_set) return test_clock_value;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now() - program_start).count();
  return clock_after(static_cast<uint64_t>(ms));
}

void set_test_clock(uint32_t ms) {
  test_clock_set = true;
  test_clock_value = ms;
}

// Moves only the test value; real time is unaffected while no test clock is set.
void advance_test_clock(uint32_t ms) { test_clock_value += ms; }

void clear_test_clock() { test_clock_set = false; }

void sleep_ms(uint32_t ms) {
  if (test_clock_set) {
    test_clock_value += ms;  // a scripted clock sleeps by moving on
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
