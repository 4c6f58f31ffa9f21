// Held keys in the real window: prints "held 1" when F1 and F12 are both held
// (or went down since the last frame's query) and "held 0" when that ends.
#include <cstdio>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/input.h"
#include "engine/scenes.h"

namespace {
int reported = -1;

void watch_keys() {
  const bool f1 = key_held(112);
  const bool f12 = key_held(123);
  const int both = f1 && f12 ? 1 : 0;
  if (both != reported) {
    std::printf("held %d\n", both);
    std::fflush(stdout);
    reported = both;
  }
}
}  // namespace

int main() {
  create_window();
  create_device();
  register_scene("keys", watch_keys, nullptr);
  message_loop();
  app_shutdown();
  return 0;
}
