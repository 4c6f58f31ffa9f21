// The window's frame metrics. measure_window_metrics (engine/main_window.cpp)
// writes them from the window system when a window opens or is reset; the mouse
// poll (engine/input.cpp) reads them to find the client area's origin. They sit
// in a file of their own so that a program using the input alone links without
// the window code.
#include "engine/main_window.h"

int32_t frame_border_x = 0;
int32_t frame_border_y = 0;
int32_t caption_height = 0;
