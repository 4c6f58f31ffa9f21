#include "ui/element.h"

#include <strings.h>

#include <cmath>
#include <cstdint>

#include "engine/fonts.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "ui/widgets.h"

std::vector<element*> element_list;
uint8_t click_consumed = 0;
edit* focused_edit = nullptr;

element::element() {
  anim.duration = 0;
  anim.start = game_clock;
  anim.delay = 0;
  anim.loop = 0;
}

element::element(const char* n, float x_, float y_, float w, float h, int32_t k) : element() {
  name = n ? n : "";
  x = x_;
  y = y_;
  width = w;
  height = h;
  kind = k;
}

namespace {
// Seconds from a layout to whole milliseconds, cut toward zero; saturated so that
// an absurd value from a damaged file stays a defined, very long fade.
int32_t whole_ms(float seconds) {
  float ms = seconds * 1000;
  if (std::isnan(ms)) return 0;
  if (ms >= 2147483648.0f) return INT32_MAX;
  if (ms <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(ms);
}

void arm_fade(element& e, uint8_t shown) {
  e.active = e.visible = shown;
  e.anim.delay = whole_ms(e.wait);
  e.anim.duration = whole_ms(e.time);
  e.anim.restart();  // start := game_clock + delay, wrapping as the clock does
  e.anim.loop = 0;
}
}  // namespace

void element::fade_in() { arm_fade(*this, 1); }
void element::fade_out() { arm_fade(*this, 0); }

void element::show_now() {
  active = visible = 1;
  anim.start = -1;
}

void element::hide_now() {
  active = visible = 0;
  anim.start = -1;
}

bool element::is_shown() {
  if (!visible) return false;
  if (game_clock < anim.start) return false;
  float p = anim.progress();
  return p >= 1.0f || p > 0.99f;
}

float element::fade_factor() {
  float p = anim.progress();
  return visible ? p : 1.0f - p;
}

uint8_t element::scaled_alpha(uint8_t base, float f) {
  float a = base * f;
  if (!(a > 0)) return 0;
  return a >= 255 ? 255 : static_cast<uint8_t>(a);
}

bool element::rest_box_contains(float px, float py) const {
  float left = x + animposx, top = y + animposy;
  return px >= left && px <= left + width && py >= top && py <= top + height;
}

void update_elements() {
  click_consumed = 0;
  // The count is read again at every step: callbacks may add elements or
  // replace the whole screen, and the pass goes on from the same index.
  for (size_t i = 0; i < element_list.size(); ++i) element_list[i]->update();
  if (click_consumed) {
    left_button = right_button = 0;
    left_button_prev = right_button_prev = 0;
  }
}

void draw_elements() {
  for (size_t i = 0; i < element_list.size(); ++i) element_list[i]->draw();
}

bool element_name_matches(const std::string& element_name, const char* wanted) {
  if (!wanted || !*wanted || element_name.empty()) return false;
  return element_name[0] == wanted[0] && strcasecmp(element_name.c_str(), wanted) == 0;
}

namespace {
template <typename T>
T* find_kind(const char* name, int32_t kind, T& standby) {
  if (!name || !*name) return &standby;
  for (element* e : element_list)
    if (e->kind == kind && element_name_matches(e->name, name)) return static_cast<T*>(e);
  return &standby;
}
}  // namespace

image* find_image(const char* name) { return find_kind(name, kind_image, null_image()); }
button* find_button(const char* name) { return find_kind(name, kind_button, null_button()); }
edit* find_edit(const char* name) { return find_kind(name, kind_edit, null_edit()); }
label* find_label(const char* name) { return find_kind(name, kind_label, null_label()); }
scroll* find_scroll(const char* name) { return find_kind(name, kind_scroll, null_scroll()); }

namespace {
// Counts the deletions of every element, so a widget can tell whether its own
// callback has deleted it.
uint32_t screens_deleted = 0;
}  // namespace

bool run_element_callback(element_callback callback) {
  const uint32_t before = screens_deleted;
  callback();
  return screens_deleted == before;
}

void delete_elements() {
  ++screens_deleted;
  // Taken out of the list first, so that nothing reached from a destructor sees a
  // dead element; the list keeps the room reserved at start-up.
  const std::vector<element*> doomed(element_list.begin(), element_list.end());
  element_list.clear();
  for (element* e : doomed) {
    if (e == focused_edit) focused_edit = nullptr;
    delete e;
  }
}

void gui_clear() {
  clear_fonts();
  delete_elements();
}

void init_gui_lists() {
  font_list.clear();
  element_list.clear();
  element_list.reserve(2048);
}

void install_ui_hooks() {
  hooks.update_elements = update_elements;
  hooks.draw_elements = draw_elements;
  hooks.game_menu_shown = [] { return find_image("gamemenu0")->is_shown(); };
  hooks.game_menu_visible = [] { return find_image("gamemenu0")->visible != 0; };
}
