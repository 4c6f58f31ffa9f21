/*
 * Shares the quit flag and fills or zeroes the frame metrics.
 */
#include "engine/main_window.h"

#include <cstdio>
#include <cstdlib>

#include "platform/window.h"

int32_t quit_requested = 0;

void measure_window_metrics() {
  platform::window_metrics m = platform::windows().measure_metrics();
  frame_border_x = m.border_x;
  frame_border_y = m.border_y;
  caption_height = m.caption;
}

void clear_window_metrics() {
  frame_border_x = 0;
  frame_border_y = 0;
  caption_height = 0;
}

// _Exit skips the usual exit handling, so buffered output is flushed first.
void end_process() {
  std::fflush(nullptr);
  std::_Exit(0);
}
