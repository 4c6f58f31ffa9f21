#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
bool test_clock_set = false;
uint32_t test_clock_value = 0;
}  // namespace

uint32_t time_ms() {
  if (test_clock_set) return test_clock_value;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(ms);
}

void set_test_clock(uint32_t ms) {
  test_clock_set = true;
  test_clock_value = ms;
}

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
