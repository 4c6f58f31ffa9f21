#pragma once
// The five kinds of screen element.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/draw.h"
#include "engine/timer.h"
#include "ui/element.h"

class image : public element {
 public:
  image(const char* name, float x, float y, float w, float h);
  void draw() override;

  std::string texture1;
};

class button : public element {
 public:
  button(const char* name, float x, float y, float w, float h);
  void update() override;
  void draw() override;

  // Texture names are kept to 99 characters.
  void set_textures(const std::string& t1, const std::string& t2, const std::string& t3);
  const std::string& current_texture() const;

  std::string texture1, texture2, texture3;
  int current = 1;  // which of the three textures is drawn
  std::string text;
  uint8_t clicked = 0;
  uint8_t hovered = 0;
  uint8_t with_bg = 0;
  float margin_top = 0, margin_left = 0;
  float text_height = 0;
  float text_width = 2.0f;
};

class edit : public element {
 public:
  edit(const char* name, float x, float y, float w, float h);
  void update() override;
  void draw() override;
  void set_text(const char* t) { text = t ? t : ""; }

  char caret = ' ';
  timer blink;
  std::string text = "|";  // the last character is the caret slot
  std::string background;
  int32_t length = 16;
  float margin_top = 0, margin_left = 0;
  float text_height = 0;
  float text_width = 0;
  rgba focus_colour;
  rgba normal_colour;
  // Which characters the field takes, by their place among the typed ones;
  // null takes every code from 31 up.
  bool (*accepts)(size_t at, uint8_t c) = nullptr;
};

class label : public element {
 public:
  label(const char* name, float x, float y, float w, float h);
  void draw() override;

  std::string text;
};

class scroll : public element {
 public:
  scroll(const char* name, float x, float y, float w, float h);
  void update() override;

  float value_x = 0, value_y = 0;
  float min = 0, max = 1;
  float step = 0.01f;
  std::string runner;

 private:
  void drag_to_pointer();
  void place_runner();
};

image* add_image(const char* name, float x, float y, float w, float h);
button* add_button(const char* name, float x, float y, float w, float h);
edit* add_edit(const char* name, float x, float y, float w, float h);
label* add_label(const char* name, float x, float y, float w, float h);
scroll* add_scroll(const char* name, float x, float y, float w, float h);

void setup_edit_field(const char* text, const char* background, edit* field, rgba colour);

// The single stand-by object of each kind: never in the list, never updated or drawn.
image& null_image();
button& null_button();
edit& null_edit();
label& null_label();
scroll& null_scroll();
