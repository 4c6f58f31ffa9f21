#pragma once
// Running particle effects: copies of the templates loaded from "particles\*.ptc",
// advanced on the game clock and drawn as turned, tinted quads.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/timer.h"
#include "engine/vec2.h"

struct effect_record {
  int32_t handle = 0;
  ::timer timer;
  double length = 0;  // interval length in emitter milliseconds
  double last = 0;    // timer progress at the last library update
  uint8_t loop = 0;
  float scale = 1;    // the copy's own scale before the caller's factor
};

extern std::map<std::string, int32_t> effect_prototypes;  // by name, exact case
extern std::vector<effect_record> live_effects;

bool load_effects();
int32_t start_effect(const char* name, vec2 point, bool loop);
int32_t start_effect_scaled(const char* name, vec2 point, float factor, bool loop);
void set_effect_position(int32_t handle, vec2 point);
void set_effect_direction(int32_t handle, float degrees);
void update_effects();
void stop_effect(int32_t handle);
void clear_effects();
void draw_effects();
