#pragma once
// The credits: the scene "title", shown once after the final story. The logo
// and the text scroll up over a pale background for 50 seconds, or until Esc;
// then the main menu opens.
#include "engine/timer.h"

extern timer title_timer;       // 50 s, no loop, its delay always 0
extern const char* const credits_text;  // seventeen lines

// Starts the credits: the scene "title" alone, no element left.
void go_to_title();
// The update callback of the scene "title"; it draws the credits as well.
void title_scene_update();
