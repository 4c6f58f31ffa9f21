#pragma once
// The SDL2 backend of the window system: one window with an OpenGL surface.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "platform/window.h"

namespace platform {

class sdl_window : public window_system {
 public:
  ~sdl_window() override;

  bool graphics_available() override;
  bool create(const std::string& title, int width, int height, bool fs) override;
  void destroy() override;
  void show() override;
  void restyle(bool fs, int width, int height) override;
  bool exists() const override { return window_ != nullptr; }
  bool minimised() const override;
  bool has_focus() const override;
  bool fullscreen() const override { return fullscreen_; }

  window_metrics measure_metrics() override;
  rect window_rect() override;
  rect client_rect() override;

  bool peek_message() override;
  bool get_message(message& out) override;
  void post_quit() override { quit_posted_ = true; }

  point cursor_pos() override;
  point screen_to_client(point p) override;
  bool button_down(mouse_button b) override;
  bool key_down(uint32_t virtual_key) override;
  void show_cursor(bool shown) override;

  void message_box(const std::string& text, const std::string& caption) override;

  SDL_Window* handle() const { return window_; }
  // Where the picture goes in the drawable, in GL's viewport terms (pixels
  // from the bottom left): all of it in a window; in full screen the largest
  // 4:3 part, centred, the rest left to the clear's black.
  void picture_viewport(int& x, int& y, int& width, int& height) const;

 private:
  void pump();
  bool pointer_over_window() const;
  void translate(const SDL_Event& e);

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  bool quit_posted_ = false;
  // The frame sizes last measured; the outer rectangle is reported with them so
  // that "window left + border, top + caption + border" is always the client origin.
  int border_left_ = 0, border_top_ = 0, border_right_ = 0, border_bottom_ = 0;
  std::deque<message> queue_;
  std::set<uint32_t> keys_pressed_;  // went down since their last key_down query
};

// The largest rectangle of the picture's shape that fits the area, centred;
// the whole area when either size is not positive.
rect fit_picture(int area_w, int area_h, int picture_w, int picture_h);

// The picture's part of a window's area (window or drawable pixels): all of it
// in a window, which stretches the logical screen to its shape; in full screen
// the logical screen's own 4:3, whatever size the settings give the back buffer.
rect picture_area(bool fullscreen, int area_w, int area_h);

// Virtual-key code of an SDL key (Esc 27, Enter 13, Backspace 8, Tab 9,
// Space 32, 'A'..'Z', '0'..'9', F1..F12 0x70.., arrows 37..40); 0 for others.
uint32_t virtual_key(SDL_Keycode key);

// The Windows-1252 bytes of UTF-8 text; characters without one are dropped.
std::string utf8_to_cp1252(const char* text);

}  // namespace platform
