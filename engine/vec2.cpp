/*
 * Does the vector arithmetic for movement, headings and curves, in plain floats and without shared
 * state. Lengths and angles test for a zero vector before dividing, so such input yields a defined
 * result instead of NaN.
 */
#include "engine/vec2.h"

#include <cmath>

vec2 vec2::lerp(const vec2& a, const vec2& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The result has length 2 whatever the input's length: (3, 4) becomes (1.2, 1.6).
vec2 vec2::direction2(float x, float y) {
  vec2 v(x, y);
  v.set_length(2.0f);
  return v;
}

void vec2::set_length(float length) {
  float len = std::sqrt(x * x + y * y);
  if (len == 0.0f) return;
  float s = length / len;
  x *= s;
  y *= s;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float dot(const vec2& a, const vec2& b) { return a.x * b.x + a.y * b.y; }

float clamp01(float x) {
  if (x < 0.0f) return 0.0f;
  if (x > 1.0f) return 1.0f;
  return x;
}

float iso_dist_sq(const vec2& a, const vec2& b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  // 1.5129 is 1.23 squared: a vertical step of 1 weighs as much as a horizontal one of 1.23.
  // Compare the result with squared radii.
  return dx * dx + 1.5129f * dy * dy;
}

float angle_between(const vec2& from, const vec2& to) {
  // One root of the product of both squared lengths gives the product of the lengths.
  float len = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
  if (len == 0.0f) return 0.0f;  // a zero vector has no heading; draw it unturned
  // Rounding can put the cosine of (anti)parallel vectors just outside [-1, 1].
  float c = std::fmax(-1.0f, std::fmin(1.0f, dot(from, to) / len));
  // acos covers only 0 to 180, so the sign of to.x picks the half turn. From up (0, -1) to right
  // (1, 0) the dot is 0, acos gives 90 and the fold makes it 270.
  float a = std::acos(c) * 57.29578f;
  if (to.x > 0) a = 360.0f - a;
  return a;
}

// The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
vec2 bezier2(const vec2& p0, const vec2& p1, const vec2& p2, float t) {
  float u = 1.0f - t;
  return {u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x,
          u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y};
}

vec2 bezier3(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3, float t) {
  float u = 1.0f - t;
  float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}
