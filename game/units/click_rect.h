#pragma once
// The click rectangle of a figure that stands on a cell as a tower does (the
// towers and the snowman): left, top, right, bottom about its foot point, the
// picture rising above it.
#include "engine/input.h"

inline void place_click_rect(float rect[4], float x, float y) {
  rect[0] = x - 0.035f;
  rect[1] = y - 0.095f;
  rect[2] = x + 0.035f;
  rect[3] = y + 0.03f;
}

// The logical mouse point lies strictly inside the rectangle.
inline bool mouse_in_rect(const float rect[4]) {
  const float mx = mouse_x(), my = mouse_y();
  return rect[0] < mx && mx < rect[2] && rect[1] < my && my < rect[3];
}
