/*
 * Answers window calls from plain fields, so what a test sets, or create and restyle store, is
 * what later queries return.
 */
#include "platform/scripted_window.h"

namespace platform {

bool scripted_window::create(const std::string& t, int width, int height, bool fs) {
  if (!graphics) return false;
  title = t;
  client_w = width;
  client_h = height;
  is_fullscreen = fs;
  alive = true;
  return true;
}

void scripted_window::restyle(bool fs, int width, int height) {
  is_fullscreen = fs;
  client_w = width;
  client_h = height;
}

rect scripted_window::window_rect() {
  // Outer rectangle: the client area sits inside the frame and below the caption.
  return {x - metrics.border_x, y - metrics.caption - metrics.border_y,
          x + client_w + metrics.border_x, y + client_h + metrics.border_y};
}

bool scripted_window::get_message(message& out) {
  // Never waits: an empty queue gives a blank message and true.
  if (queue.empty()) {
    out = {};
    return true;
  }
  out = queue.front();
  queue.pop_front();
  return out.type != message_type::quit;
}

point scripted_window::screen_to_client(point p) { return {p.x - x, p.y - y}; }

// With the window at (100, 50), client pixel (10, 20) becomes (110, 70), which screen_to_client
// turns back.
void scripted_window::point_client(int cx, int cy) { cursor = {x + cx, y + cy}; }

}  // namespace platform
