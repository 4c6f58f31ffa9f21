#pragma once
// Bitmap fonts: a texture of glyphs and a ".s" description giving each of the
// 256 character codes its rectangle; two text renderers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw.h"

struct glyph {
  float u = 0, v = 0, du = 0, dv = 0;  // rectangle in the texture (0..1)
  float w = 0, h = 0;                  // pixel size in logical units; only w / h is used
};

struct font {
  std::string name;
  std::string texture;
  int32_t sizex = 0;
  int32_t sizey = 0;
  float spacing = 0.001f;      // gap after every glyph and every blank
  float space_width = 0.01f;   // advance of a blank before the gap
  glyph glyphs[256];           // by unsigned byte value

  // Reads the description from the registered data file; a missing or
  // unreadable file leaves every glyph empty.
  font(const char* name, const char* datafile_name);
};

extern std::vector<font*> font_list;

void add_font(const char* name, const char* datafile_name);
// First character compared exactly, the whole name ignoring case.
font* find_font(const char* name);
// Deletes every font and empties the list.
void clear_fonts();

// Words wrapped inside wrap_width; '\n' breaks lines; '^' is never drawn.
void draw_text_wrapped(const char* font_name, const char* text, float x, float y, float wrap_width,
                       float height, rgba colour);
// One line showing the tail of the text that fits the width.
void draw_text_tail(const char* font_name, const char* text, float x, float y, float width,
                    float height, rgba colour);
