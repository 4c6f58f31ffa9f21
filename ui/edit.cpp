/*
 * Keeps a line of text whose last character is a blinking caret slot. update() fills the slot from
 * the shared key globals and zeroes them, so the first active, enabled field in the list takes the
 * key. focused_edit only selects the colour in draw().
 */
#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "ui/widgets.h"

edit::edit(const char* n, float x_, float y_, float w, float h)
    : element(n, x_, y_, w, h, kind_edit) {
  blink.duration = 400;
  blink.start = game_clock;
  blink.delay = 0;
  blink.loop = 0;
}

void edit::update() {
  if (!(anim.progress() >= 1.0f) || !active) return;
  if (rest_box_contains(mouse_x(), mouse_y()) && left_down()) focused_edit = this;
  // A field without text has no caret slot: nothing to write into.
  if (!enabled) {
    if (!text.empty()) text.back() = ' ';
    return;
  }
  if (last_key_up == 13) {
    // Both keys are cleared before the callback, which may delete this field; hence also the
    // return right after it.
    last_key_up = 0;
    last_char = 0;
    if (on_click) {
      on_click();
      return;
    }
  } else if (last_char == 8) {
    // Erases the character before the slot: "ab|" has size 3, so index 1, the b, goes.
    if (text.size() > 1) text.erase(text.size() - 2, 1);
  } else if (last_char >= 31 && !text.empty() &&
             text.size() < static_cast<size_t>(length > 0 ? length : 0) + 1 &&
             (!accepts || accepts(text.size() - 1, last_char))) {
    text.back() = static_cast<char>(last_char);
    text += ' ';
  }
  last_char = 0;
  if (!text.empty()) text.back() = caret;
  if (blink.progress() > 0.99f) {
    caret = caret == ' ' ? '|' : ' ';
    blink.restart();
  }
}

void edit::draw() {
  float f = fade_factor();
  rgba colour = normal_colour;
  if (usealpha) colour.a = scaled_alpha(normal_colour.a, f);
  if (focused_edit == this) colour = focus_colour;
  float X = drawn_x(f), Y = drawn_y(f);
  draw_texture(background.c_str(), colour, X, Y, width, height);
  if (!text.empty())
    draw_text_tail(font.c_str(), text.c_str(), X + margin_left, Y + margin_top, text_width,
                   text_height, rgba(colour.r, colour.g, colour.b, 255));
}
