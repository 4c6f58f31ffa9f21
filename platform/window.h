#pragma once
// The game window, its messages, and the pointer and buttons. The real backend is
// SDL2; tests install a scripted one.
#include <cstdint>
#include <string>

namespace platform {

struct rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct point {
  int x = 0, y = 0;
};

// Frame sizes of a windowed window: the border on each side and the caption.
struct window_metrics {
  int border_x = 0;
  int border_y = 0;
  int caption = 0;
};

enum class message_type {
  none,
  character,   // value: one byte of Windows-1252; Backspace 8, Enter 13, Esc 27 too
  key_up,      // value: virtual-key code (Esc 27, Enter 13, 'A'..'Z', '0'..'9', F1 0x70 ...)
  kill_focus,
  set_focus,
  close,       // the user or the window manager asks the window to close
  quit,        // the loop should end (posted quit)
  other,       // anything else the window saw (pointer motion, ...)
};

struct message {
  message_type type = message_type::none;
  uint32_t value = 0;
};

enum class mouse_button { left, right };

class window_system {
 public:
  virtual ~window_system() = default;

  // Creating a window also brings up the graphics system; false when neither works.
  virtual bool graphics_available() = 0;
  virtual bool create(const std::string& title, int width, int height, bool fullscreen) = 0;
  virtual void destroy() = 0;
  virtual void show() = 0;
  // Windowed: client area width x height with a caption and frame; full screen:
  // a bare window covering the desktop.
  virtual void restyle(bool fullscreen, int width, int height) = 0;
  virtual bool exists() const = 0;
  virtual bool minimised() const = 0;
  virtual bool has_focus() const = 0;
  virtual bool fullscreen() const = 0;

  virtual window_metrics measure_metrics() = 0;
  virtual rect window_rect() = 0;  // outer rectangle in screen pixels
  virtual rect client_rect() = 0;  // (0, 0, client width, client height)

  // Message queue: peek leaves the message queued; get removes it.
  virtual bool peek_message() = 0;
  virtual bool get_message(message& out) = 0;  // false when the message is quit
  virtual void post_quit() = 0;

  virtual point cursor_pos() = 0;  // screen pixels
  virtual point screen_to_client(point p) = 0;
  virtual bool button_down(mouse_button b) = 0;
  // A key (virtual-key code) is held now, or went down since the last query of
  // that key, which the query forgets.
  virtual bool key_down(uint32_t virtual_key) = 0;
  virtual void show_cursor(bool shown) = 0;

  virtual void message_box(const std::string& text, const std::string& caption) = 0;
};

// The window system in use. Defaults to the SDL backend on first use.
window_system& windows();
void set_window_system(window_system* ws);  // tests install their own; null restores SDL

}  // namespace platform
