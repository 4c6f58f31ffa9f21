#include "engine/window_metrics.h"

int32_t frame_border_x = 0;
int32_t frame_border_y = 0;
int32_t caption_height = 0;
