#include "engine/draw.h"

#include <cmath>

#include "engine/registries.h"
#include "platform/device.h"

rgba draw_colour;

void set_draw_colour(rgba colour) { draw_colour = colour; }

namespace {

constexpr float quad_z = -1.125f;
constexpr float degrees_to_turn = -0.017453292f;  // negated: positive angles turn counter-clockwise
constexpr float tilt = 0.82f;                     // the map's vertical-to-horizontal scale

struct quad {
  platform::vertex v[4];
};

// Corners in strip order: top left, bottom left, top right, bottom right.
quad make_quad(rgba colour, float x, float y, float w, float h, float u, float v, float du, float dv) {
  const uint32_t c = colour.argb();
  return {{{x, y, quad_z, c, u, v},
           {x, y + h, quad_z, c, u, v + dv},
           {x + w, y, quad_z, c, u + du, v},
           {x + w, y + h, quad_z, c, u + du, v + dv}}};
}

// make_quad's quad turned about the pivot: row vector times the z rotation
// matrix of the negated angle, the turned y scaled by y_scale. The corners
// share two x and two y offsets from the pivot, so each product is worked out
// once for the two corners that use it. Built in place in each caller: a
// particle's quad is drawn many thousand times a frame, and the call with its
// thirteen arguments cost as much as a fifth of the quad.
[[gnu::always_inline]] inline quad make_turned_quad(rgba colour, float x, float y, float w, float h, float u, float v, float du,
                      float dv, float cx, float cy, float angle, float y_scale) {
  const float t = angle * degrees_to_turn;
  // Most particles are not turned: cos 0 is exactly 1 and sin of a zero is that
  // zero, so the library calls are left out and nothing changes.
  const float c = t == 0.0f ? 1.0f : std::cos(t);
  const float s = t == 0.0f ? t : std::sin(t);
  const float left = x - cx, right = (x + w) - cx, top = y - cy, bottom = (y + h) - cy;
  const float lc = left * c, ls = left * s, rc = right * c, rs = right * s;
  const float tc = top * c, ts = top * s, bc = bottom * c, bs = bottom * s;
  const uint32_t argb = colour.argb();
  return {{{cx + (lc - ts), cy + y_scale * (ls + tc), quad_z, argb, u, v},
           {cx + (lc - bs), cy + y_scale * (ls + bc), quad_z, argb, u, v + dv},
           {cx + (rc - ts), cy + y_scale * (rs + tc), quad_z, argb, u + du, v},
           {cx + (rc - bs), cy + y_scale * (rs + bc), quad_z, argb, u + du, v + dv}}};
}

// The one place quads reach the device: one strip per quad.
void submit(const quad& q) {
  if (auto* dev = platform::current_device()) dev->draw_strip(q.v);
}

// The whole texture in draw_colour, turned about the pivot.
void draw_sprite_turned(float x, float y, float cx, float cy, const char* name, float w, float h,
                        float angle, float y_scale) {
  set_texture(name);
  submit(make_turned_quad(draw_colour, x, y, w, h, 0, 0, 1, 1, cx, cy, angle, y_scale));
}

}  // namespace

void draw_texture(const char* name, rgba colour, float x, float y, float w, float h) {
  set_texture(name);
  submit(make_quad(colour, x, y, w, h, 0, 0, 1, 1));
}

void draw_texture_centered(const char* name, rgba colour, float cx, float cy, float w, float h) {
  draw_texture(name, colour, cx - w / 2, cy - h / 2, w, h);
}

void draw_texture_uv(const char* name, rgba colour, float x, float y, float w, float h, float u,
                     float v, float du, float dv) {
  set_texture(name);
  submit(make_quad(colour, x, y, w, h, u, v, du, dv));
}

void draw_texture_strip(const char* name, float x, float y, float w, float h, float u, float du,
                        float cx, float cy, float angle, rgba colour) {
  set_texture(name);
  submit(make_turned_quad(colour, x, y, w, h, u, 0, du, 1, cx, cy, angle, 1));
}

void draw_sprite_rotated(float x, float y, float cx, float cy, const char* name, float w, float h,
                         float angle) {
  draw_sprite_turned(x, y, cx, cy, name, w, h, angle, 1);
}

void draw_sprite_tilted(float x, float y, float cx, float cy, const char* name, float w, float h,
                        float angle) {
  draw_sprite_turned(x, y, cx, cy, name, w, h, angle, tilt);
}

void draw_quad_uv(float x, float y, float w, float h, float u, float v, float du, float dv) {
  submit(make_quad(draw_colour, x, y, w, h, u, v, du, dv));
}

void draw_quad_coloured(rgba colour, float x, float y, float w, float h, float u, float v, float du,
                        float dv) {
  submit(make_quad(colour, x, y, w, h, u, v, du, dv));
}

void draw_quad_rotated(rgba colour, float x, float y, float w, float h, float cx, float cy,
                       float angle) {
  submit(make_turned_quad(colour, x, y, w, h, 0, 0, 1, 1, cx, cy, angle, 1));
}

void draw_sheet_frame_centered(float w, float h, const char* name, float cx, float cy, int cols,
                               int rows, int row, float progress, rgba colour) {
  float f = std::floor(float(cols) * progress);
  if (f > float(cols) - 0.1f) f = 0;  // progress 1 shows frame 0
  draw_texture_uv(name, colour, cx - w / 2, cy - h / 2, w, h, f / float(cols),
                  float(row) / float(rows), 1.0f / float(cols), 1.0f / float(rows));
}

void draw_sheet_frame(rgba colour, const char* name, float x, float y, float w, float h, int cols,
                      int rows, int count, float progress) {
  float l = std::floor(float(count) * progress);
  if (l > float(count)) l -= float(count);
  // Progress 1 gives frame `count`, one row below the sheet; wrapping addressing shows the top row.
  // A zero-length timer reads NaN at its start; converting that to int is undefined.
  const int o = std::isnan(l) ? 0 : int(l);
  const int column = cols ? o % cols : 0;
  const int row = cols ? o / cols : 0;
  draw_texture_uv(name, colour, x, y, w, h, float(column) / float(cols), float(row) / float(rows),
                  1.0f / float(cols), 1.0f / float(rows));
}

void draw_lighting_frame(float x, float y, float length, float cx, float cy, float angle,
                         rgba colour, float progress) {
  float k = std::floor(progress * 5);
  if (k > 5) k -= 5;
  draw_texture_strip("lighting1", x, y, 0.12f, length, 0.2f * k, 0.2f, cx, cy, angle, colour);
}
