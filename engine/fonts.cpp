/*
 * Loads bitmap fonts into a global list and draws text from them one glyph quad at a time. A font
 * reads its glyph rectangles when it is constructed; the renderers then look it up by name, bind
 * its texture once and move a pen along the line. Both return without drawing when the text is
 * empty or the font is unknown. The list owns its fonts, so clear_fonts invalidates every pointer
 * that find_font gave out.
 */
#include "engine/fonts.h"

#include <strings.h>

#include <cstring>

#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sfile.h"

std::vector<font*> font_list;

namespace {

void read_description(font& f, std::FILE* file) {
  sfile_section section;
  section.read(file);
  f.texture = section.value("texture").sval;
  f.sizex = section.value("sizex").ival;
  f.sizey = section.value("sizey").ival;
  for (int i = 0; i < 256; ++i) {
    glyph& g = f.glyphs[i];
    g.u = section.cell("coords", i, 0).fval;
    g.v = section.cell("coords", i, 1).fval;
    g.du = section.cell("coords", i, 2).fval;
    g.dv = section.cell("coords", i, 3).fval;
    // Both sizes are divided by the same half screen width, so it cancels in w / h and the glyph's
    // shape does not depend on the resolution.
    g.w = f.sizex / (screen_width * 0.5) * g.du;
    g.h = g.dv * (f.sizey / (screen_width * 0.5));
  }
  section.clear();
}

// The cast matters where char is signed: byte 0xE0 would otherwise index -32 instead of 224.
const glyph& glyph_of(const font& f, char c) { return f.glyphs[static_cast<unsigned char>(c)]; }

// Drawn width at glyph height h; a glyph without height has no width either.
float glyph_width(const glyph& g, float h) { return g.h != 0 ? h / g.h * g.w : 0.0f; }

// Draws one glyph with its top left at (x, y) and returns the pen's advance.
float draw_glyph(const font& f, char c, float x, float y, float h, rgba colour) {
  const glyph& g = glyph_of(f, c);
  if (g.h == 0) return 0;
  const float w = glyph_width(g, h);
  draw_quad_coloured(colour, x, y, w, h, g.u, g.v, g.du, g.dv);
  return w + f.spacing;
}

float word_width(const font& f, const char* word, float h) {
  float sum = 0;
  for (; *word && *word != ' '; ++word) sum += glyph_width(glyph_of(f, *word), h);
  return sum;
}

// How much the tail renderer counts for one character.
float measured_advance(const font& f, char c, float h) {
  if (c == ' ') return f.space_width + f.spacing;
  const glyph& g = glyph_of(f, c);
  return g.h != 0 ? glyph_width(g, h) + f.spacing : 0.0f;
}

}  // namespace

// A null font name becomes empty, and find_font skips fonts with empty names.
font::font(const char* font_name, const char* datafile_name) : name(font_name ? font_name : "") {
  if (datafile* d = find_datafile(datafile_name)) {
    d->open();
    if (d->file) read_description(*this, d->file);
    d->close();
  }
  spacing = 0.001f;
  space_width = 0.01f;
}

void add_font(const char* name, const char* datafile_name) {
  font_list.push_back(new font(name, datafile_name));
}

// The first match in the order of adding wins. "Arial" finds a font named "ARIAL", but "arial"
// does not.
font* find_font(const char* name) {
  if (!name) return nullptr;
  for (font* f : font_list)
    if (!f->name.empty() && f->name[0] == name[0] && strcasecmp(f->name.c_str(), name) == 0) return f;
  return nullptr;
}

void clear_fonts() {
  for (font* f : font_list) delete f;
  font_list.clear();
}

void draw_text_wrapped(const char* font_name, const char* text, float x, float y, float wrap_width,
                       float height, rgba colour) {
  if (!text || !*text) return;
  const font* f = find_font(font_name);
  if (!f) return;
  set_texture(f->texture.c_str());
  float pen = 0, top = 0;
  bool in_word = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      top += height;
      pen = 0;
    } else if (*p == '^') {
      // markup: never drawn, and the word goes on
    } else if (*p == ' ') {
      pen += f->space_width + f->spacing;
      in_word = false;
    } else {
      if (!in_word) {
        const float w = word_width(*f, p, height);
        in_word = true;
        // A word is measured once, at its first character, and moves down whole: with wrap_width
        // 0.5, pen 0.4 and a word 0.15 wide, it starts a new line. The pen > 0 test keeps a word
        // wider than the line from leaving an empty line above it.
        if (wrap_width <= pen + w && pen > 0) {
          top += height;
          pen = 0;
        }
      }
      pen += draw_glyph(*f, *p, x + pen, y + top, height, colour);
    }
  }
}

void draw_text_tail(const char* font_name, const char* text, float x, float y, float width,
                    float height, rgba colour) {
  if (!text || !font_name || !*text) return;
  const font* f = find_font(font_name);
  if (!f) return;
  // Measure back from the end so the end of the text (an edit field's caret) always shows.
  const size_t n = std::strlen(text);
  size_t start = 0;
  float sum = 0;
  for (size_t i = n; i-- > 0;) {
    sum += measured_advance(*f, text[i], height);
    // With width 0.10 and advances of 0.03, the fourth character from the end brings the sum to
    // 0.12, so the last three are drawn. If the last character alone reaches the width, start
    // equals n and nothing is drawn.
    if (sum >= width) {
      start = i + 1;
      break;
    }
  }
  set_texture(f->texture.c_str());
  float pen = 0;
  for (size_t i = start; i < n; ++i) {
    if (text[i] == '^') continue;
    if (text[i] == ' ') pen += f->space_width + f->spacing;
    else pen += draw_glyph(*f, text[i], x + pen, y, height, colour);
  }
}
