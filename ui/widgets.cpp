/*
 * Creates elements of the five kinds and appends them to element_list in creation order. It also
 * holds the stand-by objects, which stay outside that list, and gives edit fields a common look.
 */
#include "ui/widgets.h"

namespace {
// Returns the concrete type, so callers can fill in its own fields without a cast.
template <typename T>
T* append(T* e) {
  element_list.push_back(e);
  return e;
}
}  // namespace

image* add_image(const char* name, float x, float y, float w, float h) {
  return append(new image(name, x, y, w, h));
}
button* add_button(const char* name, float x, float y, float w, float h) {
  return append(new button(name, x, y, w, h));
}
edit* add_edit(const char* name, float x, float y, float w, float h) {
  return append(new edit(name, x, y, w, h));
}
label* add_label(const char* name, float x, float y, float w, float h) {
  return append(new label(name, x, y, w, h));
}
scroll* add_scroll(const char* name, float x, float y, float w, float h) {
  return append(new scroll(name, x, y, w, h));
}

// Built on the first call and shared afterwards, so a value written to it stays for later callers.
image& null_image() {
  static image standby("", 0, 0, 0, 0);
  return standby;
}
button& null_button() {
  static button standby("", 0, 0, 0, 0);
  return standby;
}
edit& null_edit() {
  // Runs once, to drop the default '|' from the text.
  static edit standby = [] {
    edit e("", 0, 0, 0, 0);
    e.text.clear();
    return e;
  }();
  return standby;
}
label& null_label() {
  static label standby("", 0, 0, 0, 0);
  return standby;
}
scroll& null_scroll() {
  static scroll standby("", 0, 0, 0, 0);
  return standby;
}

void setup_edit_field(const char* text, const char* background, edit* field, rgba colour) {
  if (text) field->text = text;
  // Adds the caret slot after the text: "Bob" is stored as "Bob|".
  field->text += '|';
  field->length = 16;
  field->background = background ? background : "";
  field->margin_left = 0.02f;
  field->margin_top = 0.002f;
  field->text_width = 0.51f;
  field->text_height = 0.05f;
  field->focus_colour = colour;
}
