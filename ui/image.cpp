/*
 * Draws one textured element, computing the fade factor once so that position and alpha agree
 * within a frame.
 */
#include "ui/widgets.h"

image::image(const char* n, float x_, float y_, float w, float h)
    : element(n, x_, y_, w, h, kind_image) {}

void image::draw() {
  float f = fade_factor();
  rgba colour(255, 255, 255, faded_alpha(255, f));
  draw_texture_strip(texture1.c_str(), drawn_x(f), drawn_y(f), width, height, 0, 1, centerx,
                     centery, angle, colour);
}
