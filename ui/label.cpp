#include "engine/fonts.h"
#include "ui/widgets.h"

label::label(const char* n, float x_, float y_, float w, float h)
    : element(n, x_, y_, w, h, kind_label) {}

void label::draw() {
  // Labels always fade, whatever their flags, and never slide.
  rgba colour(255, 255, 255, scaled_alpha(255, fade_factor()));
  draw_text_wrapped(font.c_str(), text.c_str(), x, y, width, height, colour);
}
