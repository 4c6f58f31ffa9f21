#pragma once
// 2-D drawing: one textured quad at a time on the logical screen (2.0 x 1.5,
// origin top left, y down). Named operations bind their texture first; the
// others draw with whatever texture is bound.
#include <cstdint>

struct rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr rgba() = default;
  constexpr rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr rgba from_argb(uint32_t argb) {
    return rgba(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
  }
  constexpr uint32_t argb() const {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
  }
};

constexpr bool operator==(rgba x, rgba y) { return x.argb() == y.argb(); }

// Colour of the operations without a colour argument; opaque white at start.
extern rgba draw_colour;
void set_draw_colour(rgba colour);

// Angles are in degrees; a positive angle turns counter-clockwise on the screen.
void draw_texture(const char* name, rgba colour, float x, float y, float w, float h);
void draw_texture_centered(const char* name, rgba colour, float cx, float cy, float w, float h);
void draw_texture_uv(const char* name, rgba colour, float x, float y, float w, float h, float u,
                     float v, float du, float dv);
void draw_texture_strip(const char* name, float x, float y, float w, float h, float u, float du,
                        float cx, float cy, float angle, rgba colour);
void draw_sprite_rotated(float x, float y, float cx, float cy, const char* name, float w, float h,
                         float angle);
void draw_sprite_tilted(float x, float y, float cx, float cy, const char* name, float w, float h,
                        float angle);
void draw_quad_uv(float x, float y, float w, float h, float u, float v, float du, float dv);
void draw_quad_coloured(rgba colour, float x, float y, float w, float h, float u, float v, float du,
                        float dv);
void draw_quad_rotated(rgba colour, float x, float y, float w, float h, float cx, float cy,
                       float angle);
void draw_sheet_frame_centered(float w, float h, const char* name, float cx, float cy, int cols,
                               int rows, int row, float progress, rgba colour);
void draw_sheet_frame(rgba colour, const char* name, float x, float y, float w, float h, int cols,
                      int rows, int count, float progress);
// The bolt of "lighting1": five frames side by side, 0.12 wide, length long.
void draw_lighting_frame(float x, float y, float length, float cx, float cy, float angle,
                         rgba colour, float progress);
