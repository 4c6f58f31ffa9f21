#pragma once
// Small 2-D maths on the logical screen (2.0 x 1.5, y down).

struct vec2 {
  float x = 0, y = 0;

  vec2() = default;
  vec2(float x_, float y_) : x(x_), y(y_) {}

  static vec2 lerp(const vec2& a, const vec2& b, float t);
  static vec2 add(const vec2& a, const vec2& b) { return {a.x + b.x, a.y + b.y}; }
  static vec2 sub(const vec2& a, const vec2& b) { return {a.x - b.x, a.y - b.y}; }
  static vec2 scaled(const vec2& v, float s) { return {v.x * s, v.y * s}; }
  static vec2 direction2(float x, float y);

  void set(float x_, float y_) { x = x_; y = y_; }
  void zero() { x = 0; y = 0; }
  void set_length(float length);  // a zero vector stays zero
};

float lerp(float a, float b, float t);
float dot(const vec2& a, const vec2& b);
float clamp01(float x);
// Squared distance on the map, whose vertical scale is 1/1.23 of the horizontal.
float iso_dist_sq(const vec2& a, const vec2& b);
// Heading of `to` measured from `from`, in degrees, growing counter-clockwise on
// screen (to.x > 0 folds to 360 - a): from up, up 0, left 90, down 180, right
// 270. A zero vector gives 0.
float angle_between(const vec2& from, const vec2& to);
vec2 bezier2(const vec2& p0, const vec2& p1, const vec2& p2, float t);
vec2 bezier3(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3, float t);
