#pragma once
// The splash sequence before the boot load: each present splash picture fades
// in over 1 s, holds for 2 s and fades out over 1 s; Esc skips the rest. It is
// the draw callback of the scene "logo", which starts the boot loader when the
// sequence is over.
#include <cstdint>

#include "engine/timer.h"

constexpr int32_t splash_count = 3;

// 0 wait, 1 fade in, 2 hold, 3 fade out.
enum : int32_t { logo_wait = 0, logo_fade_in = 1, logo_hold = 2, logo_fade_out = 3 };

extern timer logo_timer;      // the current phase; never looping
extern int32_t logo_state;
extern int32_t splash_index;  // the splash shown, 0 to 2; 3 or more: the sequence is over
extern uint8_t splash_present[splash_count];

// The texture of each splash, in showing order.
extern const char* const splash_names[splash_count];

// The splash after `index`: index + 1 or index + 2 when present, else index + 3.
// Indexes of 3 or more count as absent.
int32_t next_present_splash(int32_t index);

void start_logo_scene();
void logo_scene_draw();
