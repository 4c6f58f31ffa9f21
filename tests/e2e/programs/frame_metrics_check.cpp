// The SDL window's frame sizes and outer rectangle, windowed and then full
// screen. The caller gives the window a frame (as a window manager would) once
// "ready" is printed, and answers with a line on stdin.
#include <SDL.h>

#include <cstdio>

#include "platform/sdl_window.h"

namespace {
void pump_for(platform::sdl_window& w, Uint32 ms) {
  const Uint32 end = SDL_GetTicks() + ms;
  platform::message m;
  while (SDL_GetTicks() < end) {
    while (w.peek_message()) w.get_message(m);
    SDL_Delay(10);
  }
}

// The client origin is the window's own, but in full screen that of the
// picture, which keeps its shape between bars.
void report(platform::sdl_window& w, const char* label, platform::window_metrics m) {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w.handle(), &x, &y);
  if (w.fullscreen()) {
    SDL_GetWindowSize(w.handle(), &width, &height);
    platform::rect picture = platform::picture_area(true, width, height);
    x += picture.left;
    y += picture.top;
  }
  platform::rect r = w.window_rect();
  // The client origin as the mouse reading computes it from the metrics.
  std::printf("%s borders %d %d %d origin_error %d %d\n", label, m.border_x, m.border_y, m.caption,
              r.left + m.border_x - x, r.top + m.caption + m.border_y - y);
  std::fflush(stdout);
}
}  // namespace

int main() {
  platform::sdl_window w;
  if (!w.create("frame_metrics_check", 640, 480, false)) return 1;
  w.show();
  pump_for(w, 300);
  std::printf("ready\n");
  std::fflush(stdout);
  char line[16];
  if (!std::fgets(line, sizeof line, stdin)) return 1;
  pump_for(w, 500);
  report(w, "windowed", w.measure_metrics());
  // Full screen: the program sets its frame metrics to 0 without measuring.
  w.restyle(true, 640, 480);
  pump_for(w, 500);
  report(w, "fullscreen", platform::window_metrics{});
  w.destroy();
  return 0;
}
