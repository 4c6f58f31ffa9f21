#pragma once
// The scene "menu": the animated background under the main menu and the
// settings screen (falling snow, six glowing lanterns) and the alternation of
// the menus' light images.
#include <cstdint>

#include "engine/timer.h"

constexpr int lantern_count = 6;

// Where each lantern's glow picture stands, drawn lantern_size square.
struct lantern_place {
  const char* texture;
  float x, y;
};
extern const lantern_place lantern_places[lantern_count];
constexpr float lantern_size = 0.1171875f;

// One per lantern; the delay holds the pause before its next glow.
extern timer lantern_timers[lantern_count];
// One snowflake each time it runs out; its delay is always 0.
extern timer menu_snow_timer;

// The lanterns' value before start-up: {1 ms, start 0, delay 0, no loop} each,
// so the first menu lights all six together.
void init_lantern_timers();
// Each lantern's next glow, 1500 ms, after the pause it holds; then a new pause
// of 0 to 7 whole seconds for the glow after it.
void arm_lantern(timer& t);
// The alpha of a glow at progress p: sin(p x pi) x 255, cut toward zero.
uint8_t lantern_alpha(float p);

void menu_scene_draw();
