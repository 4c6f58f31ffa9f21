/*
 * Builds a screen from a layout file, one block at a time. Each block is read into a section whose
 * name picks a maker; the maker appends a new element to the shared element_list and copies the
 * block's values into it. The fade is started only afterwards, when the fields are filled in.
 */
#include "ui/layout.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "engine/registries.h"
#include "engine/sfile.h"
#include "ui/widgets.h"

namespace {

// Holds a reference, so it must not outlive the section it reads.
struct block_reader {
  const sfile_section& s;
  float number(const char* key) const { return s.value(key).fval; }
  int integer(const char* key) const { return s.value(key).ival; }
  const std::string& text(const char* key) const { return s.value(key).sval; }
};

void blanks_for_underscores(std::string& t) { std::replace(t.begin(), t.end(), '_', ' '); }

void read_fade(element& e, const block_reader& r) {
  e.wait = r.number("wait");
  e.time = r.number("time");
}

void read_offsets_and_flags(element& e, const block_reader& r) {
  e.animposx = r.number("animposx");
  e.animposy = r.number("animposy");
  e.usealpha = r.integer("usealpha");
  e.usemoving = r.integer("usemoving");
}

void read_rotation(element& e, const block_reader& r) {
  e.centerx = r.number("centerx");
  e.centery = r.number("centery");
  e.angle = r.number("angle");
}

element* make_button(const char* name, float x, float y, float w, float h, const block_reader& r) {
  button* b = add_button(name, x, y, w, h);
  b->set_textures(r.text("texture1"), r.text("texture2"), r.text("texture3"));
  b->margin_left = r.number("margin_left");
  b->margin_top = r.number("margin_top");
  b->text_width = r.number("text_width");
  b->text_height = r.number("text_height");
  read_offsets_and_flags(*b, r);
  b->font = r.text("font");
  read_fade(*b, r);
  // Any nonzero number becomes 1; zero leaves the constructor's value alone.
  if (r.integer("with_bg")) b->with_bg = 1;
  read_rotation(*b, r);
  b->text = r.text("text");
  blanks_for_underscores(b->text);
  return b;
}

element* make_edit(const char* name, float x, float y, float w, float h, const block_reader& r) {
  edit* e = add_edit(name, x, y, w, h);
  read_offsets_and_flags(*e, r);
  e->font = r.text("font");
  read_fade(*e, r);
  e->text = r.text("text");
  // A '|' must survive here, because the last character of an edit's text is its caret slot.
  blanks_for_underscores(e->text);
  e->length = r.integer("length");
  // Zero falls back to 16, the same length a field has by default.
  if (e->length == 0) e->length = 16;
  return e;
}

element* make_image(const char* name, float x, float y, float w, float h, const block_reader& r) {
  image* i = add_image(name, x, y, w, h);
  i->texture1 = r.text("texture1");
  read_offsets_and_flags(*i, r);
  read_fade(*i, r);
  read_rotation(*i, r);
  return i;
}

element* make_scroll(const char* name, float x, float y, float w, float h, const block_reader& r) {
  scroll* s = add_scroll(name, x, y, w, h);
  // Only the button's name is stored. The bar looks it up on update, so the button's block may
  // come later in the file.
  s->runner = r.text("runner");
  return s;
}

// Offsets and flags are not read, since label::draw ignores them.
element* make_label(const char* name, float x, float y, float w, float h, const block_reader& r) {
  label* l = add_label(name, x, y, w, h);
  l->font = r.text("font");
  read_fade(*l, r);
  l->text = r.text("text");
  substitute_label_text(l->text);
  return l;
}

element* make_element(const sfile_section& s) {
  block_reader r{s};
  // A borrowed pointer, used up before the section is cleared for the next block.
  const char* name = r.text("name").c_str();
  float x = r.number("x"), y = r.number("y"), w = r.number("width"), h = r.number("height");
  const char* kind = s.name().c_str();
  if (!strcasecmp(kind, "button")) return make_button(name, x, y, w, h, r);
  if (!strcasecmp(kind, "edit")) return make_edit(name, x, y, w, h, r);
  if (!strcasecmp(kind, "image")) return make_image(name, x, y, w, h, r);
  if (!strcasecmp(kind, "scroll")) return make_scroll(name, x, y, w, h, r);
  if (!strcasecmp(kind, "label")) return make_label(name, x, y, w, h, r);
  // A block of another kind is skipped and loading goes on with the next one.
  return nullptr;
}

}  // namespace

// Works in place: after an erase the index still advances, so the character that moved in is not
// examined. For example "a_b^_c" becomes "a b_c", and "^^" leaves one '^'. A '^' at the very end
// just disappears.
void substitute_label_text(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      text[i] = ' ';
    } else if (text[i] == '|') {
      text[i] = '\n';
    } else if (text[i] == '^') {
      text.erase(i, 1);  // what moves into place is kept as it is
    }
  }
}

void load_screen_layout(const char* name) {
  datafile* df = find_datafile(name);
  if (!df) return;
  df->open();
  if (!df->file) return;
  sfile_section section;
  for (;;) {
    section.clear();
    if (!section.read(df->file)) break;
    if (element* e = make_element(section)) e->fade_in();
  }
  df->close();
  section.clear();
  // No field starts with the focus on a newly loaded screen.
  focused_edit = nullptr;
}
