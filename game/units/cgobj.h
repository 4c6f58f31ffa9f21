#pragma once
// The head of every object that stands on the map (monsters, towers, the
// snowman, pickups, the elf): a point on the logical screen and a draw.
#include "engine/vec2.h"

struct cgobj {
  float x = 0.0f;
  float y = 0.0f;

  cgobj() = default;
  cgobj(float x_, float y_) : x(x_), y(y_) {}
  virtual ~cgobj() = default;

  // Pass 1 is the normal draw; pass 0 redraws pickups over the foreground.
  virtual void draw(int pass) = 0;

  vec2 position() const { return {x, y}; }
};
