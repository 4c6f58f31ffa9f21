#pragma once
// Screen elements: every control on the screen, kept in one list that the frame
// updates before the scenes run and draws after them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/timer.h"

using element_callback = void (*)();

enum : int32_t {
  kind_element = 0,
  kind_image = 1,
  kind_button = 2,
  kind_edit = 3,
  kind_label = 5,
  kind_scroll = 6,
};

class element {
 public:
  element();
  // The defaults, then the name, box and kind every widget constructor gives.
  element(const char* name, float x, float y, float w, float h, int32_t kind);
  virtual ~element() = default;
  virtual void update() {}
  virtual void draw() {}

  void fade_in();
  void fade_out();
  void show_now();
  void hide_now();
  bool is_shown();
  float fade_progress() { return anim.progress(); }
  void set_fade(int32_t moving) {
    usealpha = 1;
    usemoving = moving;
  }
  void slide_from_top() {
    animposx = 0;
    animposy = 1.5f;
  }
  void enable() { enabled = 1; }
  void disable() { enabled = 0; }
  bool is_enabled() const { return enabled != 0; }
  bool is_visible() const { return visible != 0; }
  void set_default_font() { font = "f0"; }

  // The fade factor f and the slide factor m of the drawn look.
  float fade_factor();
  float slide_factor(float f) const { return usemoving ? f : 1.0f; }
  // Drawn top left for a fade factor.
  float drawn_x(float f) const { return x + animposx * slide_factor(f); }
  float drawn_y(float f) const { return y + animposy * slide_factor(f); }
  // A base alpha times f, truncated; a fade at its very first millisecond (f not
  // a number) draws nothing.
  static uint8_t scaled_alpha(uint8_t base, float f);
  uint8_t faded_alpha(uint8_t base, float f) const { return usealpha ? scaled_alpha(base, f) : base; }
  // The rest box, where hit tests look.
  bool rest_box_contains(float px, float py) const;

  int32_t hover = 0;
  float x = 0, y = 0, width = 0, height = 0;
  float centerx = 0, centery = 0, angle = 0;
  std::string name;
  std::string font;
  int32_t kind = kind_element;
  uint8_t active = 1;
  uint8_t enabled = 1;
  timer anim;
  uint8_t visible = 1;
  float wait = 0;
  float time = 0;
  float animposx = 0, animposy = 0;
  int32_t usealpha = 0;
  int32_t usemoving = 0;
  element_callback on_click = nullptr;
  element_callback on_hover = nullptr;
  element_callback on_leave = nullptr;
};

class image;
class button;
class edit;
class label;
class scroll;

extern std::vector<element*> element_list;
extern uint8_t click_consumed;
extern edit* focused_edit;

void update_elements();
void draw_elements();

// Never null: a missing name gives the kind's single stand-by object.
image* find_image(const char* name);
button* find_button(const char* name);
edit* find_edit(const char* name);
label* find_label(const char* name);
scroll* find_scroll(const char* name);

// First characters equal exactly, then the whole names equal ignoring case.
bool element_name_matches(const std::string& element_name, const char* wanted);

// Runs an element's callback; false when the callback deleted the elements (it
// loaded a new screen), so that the element which called it is gone and must
// touch nothing of itself afterwards.
bool run_element_callback(element_callback callback);

void delete_elements();
void gui_clear();
void init_gui_lists();

// Installs the element passes and lookups into the frame's hooks.
void install_ui_hooks();
