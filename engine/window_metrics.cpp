// The window metrics live here, beside their reader (the mouse poll), so the
// engine links on its own; the window code measures and writes them.
#include "engine/main_window.h"

int32_t frame_border_x = 0;
int32_t frame_border_y = 0;
int32_t caption_height = 0;
