#pragma once
// Frame sizes of the windowed game window. Window creation and the device reset
// measure them (0 in full screen); they size the window and place the client
// area for the mouse reading.
#include <cstdint>

extern int32_t frame_border_x;  // border on each side
extern int32_t frame_border_y;
extern int32_t caption_height;
