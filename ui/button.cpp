#include <cmath>

#include "engine/fonts.h"
#include "engine/input.h"
#include "ui/widgets.h"

namespace {
constexpr size_t texture_name_limit = 99;
std::string cut_name(const std::string& s) { return s.substr(0, texture_name_limit); }

// A disabled button is drawn greyed and see-through, so that it does not invite a click.
constexpr uint8_t disabled_grey = 150, disabled_alpha = 140;
}  // namespace

button::button(const char* n, float x_, float y_, float w, float h)
    : element(n, x_, y_, w, h, kind_button) {}

void button::set_textures(const std::string& t1, const std::string& t2, const std::string& t3) {
  texture1 = cut_name(t1);
  texture2 = cut_name(t2);
  texture3 = cut_name(t3);
}

const std::string& button::current_texture() const {
  return current == 3 ? texture3 : current == 2 ? texture2 : texture1;
}

void button::update() {
  if (!active || !enabled || !(anim.progress() >= 1.0f)) return;
  // Undo the turn the button is drawn with, so the turned picture is what reacts.
  float dx = mouse_x() - centerx, dy = mouse_y() - centery;
  float a = angle * 0.017453292f;
  float px = centerx + dx * std::cos(a) - dy * std::sin(a);
  float py = centery + dx * std::sin(a) + dy * std::cos(a);
  current = 1;
  // A callback may replace the screen and so delete this button: after one that
  // did, nothing of the button is touched.
  if (rest_box_contains(px, py)) {
    if (hover == 0 && on_hover) {
      hover = 1;
      if (!run_element_callback(on_hover)) return;
      hovered = 1;
    }
    current = left_down() ? 3 : 2;
    if (left_released()) {
      current = 1;
      clicked = 1;
      if (on_click) on_click();  // last: nothing of the button follows
      click_consumed = 1;
    }
  } else {
    if (hover && on_leave && !run_element_callback(on_leave)) return;
    hovered = 0;
    hover = 0;
  }
}

void button::draw() {
  float f = fade_factor();
  rgba colour(255, 255, 255, faded_alpha(255, f));
  if (!enabled) colour = rgba(disabled_grey, disabled_grey, disabled_grey, faded_alpha(disabled_alpha, f));
  float X = drawn_x(f), Y = drawn_y(f);
  if (with_bg)
    draw_texture_strip(texture1.c_str(), X, Y, width, height, 0, 1, centerx, centery, angle,
                       colour);
  draw_texture_strip(current_texture().c_str(), X, Y, width, height, 0, 1, centerx, centery, angle,
                     colour);
  if (!text.empty())
    draw_text_tail(font.c_str(), text.c_str(), X + margin_left, Y + margin_top, text_width,
                   text_height, colour);
}
