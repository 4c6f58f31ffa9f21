#pragma once
// State of the game window that the whole program shares: the quit flag and the
// frame metrics that give the client-area origin (window left + frame_border_x,
// window top + caption_height + frame_border_y). The window itself is
// platform::windows().
#include <cstdint>

// Non-zero ends the message loop at the top of its next iteration.
extern int32_t quit_requested;

extern int32_t frame_border_x;
extern int32_t frame_border_y;
extern int32_t caption_height;

// Windowed mode: reads the three metrics from the window system.
void measure_window_metrics();
// Full screen: no frame.
void clear_window_metrics();

// Ends the process at once with exit code 0: no shutdown, nothing saved.
[[noreturn]] void end_process();
