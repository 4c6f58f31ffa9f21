#include <cmath>

#include "engine/input.h"
#include "engine/vec2.h"
#include "ui/widgets.h"

scroll::scroll(const char* n, float x_, float y_, float w, float h)
    : element(n, x_, y_, w, h, kind_scroll) {}

void scroll::drag_to_pointer() {
  // A bar without width or height has nowhere to slide on that axis.
  value_x = width > 0 ? clamp01((mouse_x() - x) / width) : 0.0f;
  value_y = height > 0 ? clamp01((mouse_y() - y) / height) : 0.0f;
  float n = std::ceil(static_cast<float>((max - min) / step));
  if (std::isfinite(n) && n >= 1) {
    float inverse = static_cast<float>(1.0 / n);
    value_x = std::floor(n * value_x) * inverse;
    value_y = std::floor(n * value_y) * inverse;
  }
  click_consumed = 1;
}

void scroll::place_runner() {
  button* thumb = find_button(runner.c_str());
  if (height < width) {
    thumb->x = x + width * value_x - thumb->width / 2;
    thumb->y = y + height / 2 - thumb->height / 2;
  } else {
    thumb->y = y + height * value_y - thumb->height / 2;
    thumb->x = x + width / 2 - thumb->width / 2;
  }
}

void scroll::update() {
  if (!is_shown()) return;
  float px = mouse_x(), py = mouse_y();
  bool inside = px >= x && px <= x + width && py >= y && py <= y + height;
  // A callback may replace the screen and so delete this bar: after one that did,
  // nothing of the bar is touched.
  if (inside && hover == 0 && left_pressed()) {
    hover = 1;
    if (on_hover && !run_element_callback(on_hover)) return;
  }
  if (hover && left_down()) drag_to_pointer();
  if (left_up() && hover) {
    if (on_click && !run_element_callback(on_click)) return;
    hover = 0;
  }
  if (!runner.empty()) place_runner();
}
