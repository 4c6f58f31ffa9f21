#pragma once
// A window system for tests: no real window; the test scripts the pointer,
// buttons, focus and messages, and reads what the program asked of the window.
#include <deque>
#include <set>
#include <vector>

#include "platform/window.h"

namespace platform {

class scripted_window : public window_system {
 public:
  bool graphics_available() override { return graphics; }
  bool create(const std::string& title, int width, int height, bool fs) override;
  void destroy() override { alive = false; }
  void show() override { ++show_count; }
  void restyle(bool fs, int width, int height) override;
  bool exists() const override { return alive; }
  bool minimised() const override { return is_minimised; }
  bool has_focus() const override { return focused; }
  bool fullscreen() const override { return is_fullscreen; }
  window_metrics measure_metrics() override { return metrics; }
  rect window_rect() override;
  rect client_rect() override { return {0, 0, client_w, client_h}; }
  bool peek_message() override { return !queue.empty(); }
  bool get_message(message& out) override;
  void post_quit() override { queue.push_back({message_type::quit, 0}); }
  point cursor_pos() override { return cursor; }
  point screen_to_client(point p) override;
  bool button_down(mouse_button b) override {
    return b == mouse_button::left ? left : right;
  }
  bool key_down(uint32_t virtual_key) override { return held_keys.count(virtual_key) != 0; }
  void show_cursor(bool shown) override { cursor_shown = shown; cursor_calls.push_back(shown); }
  void message_box(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption});
  }

  // Script: the window sits at (x, y) with these metrics; pointer in screen pixels.
  bool graphics = true;
  bool alive = false;
  bool is_minimised = false;
  bool focused = true;
  bool is_fullscreen = false;
  int x = 100, y = 50;
  int client_w = 1024, client_h = 768;
  window_metrics metrics{};
  point cursor{};
  bool left = false, right = false;
  std::set<uint32_t> held_keys;  // virtual-key codes held down
  bool cursor_shown = true;
  std::deque<message> queue;

  // Readings.
  std::string title;
  int show_count = 0;
  std::vector<bool> cursor_calls;
  struct box { std::string text, caption; };
  std::vector<box> boxes;

  // Helper: put the pointer at a client pixel.
  void point_client(int cx, int cy);
};

}  // namespace platform
