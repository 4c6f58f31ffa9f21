#include "engine/input.h"

#include <cmath>
#include <cstddef>
#include <deque>

#include "engine/main_window.h"
#include "platform/window.h"

int32_t left_button = 0;
int32_t right_button = 0;
int32_t left_button_prev = 0;
int32_t right_button_prev = 0;

float mouse_px = 0.0f;
float mouse_py = 0.0f;
float client_width = 0.0f;
float client_height = 0.0f;

uint8_t system_cursor_shown = 0;

uint8_t last_key_up = 0;
uint8_t last_char = 0;

namespace {

// A typed character and the last key let go after it before the next one; a
// frame takes one entry. An entry whose letter had to go keeps its key-up
// (character 0) and takes a frame of its own, so the key-ups keep their order.
struct typed_entry {
  uint8_t character;  // 0: none
  uint8_t key_up;     // 0: none
};
std::deque<typed_entry> typed_queue;
// Far more characters than a hand types between two frames; past it the
// oldest letters go. Key-ups always stay and Enters while a letter can go
// instead: they are what the screens act on.
constexpr std::size_t typed_queue_limit = 256;
constexpr uint8_t enter_char = 13;

std::size_t waiting_chars() {
  std::size_t n = 0;
  for (const typed_entry& e : typed_queue) n += e.character != 0;
  return n;
}

// The oldest letter, or with nothing but Enters waiting the oldest of those.
std::deque<typed_entry>::iterator oldest_droppable() {
  auto first_char = typed_queue.end();
  for (auto it = typed_queue.begin(); it != typed_queue.end(); ++it) {
    if (it->character == 0) continue;
    if (it->character != enter_char) return it;
    if (first_char == typed_queue.end()) first_char = it;
  }
  return first_char;
}

void drop_character(std::deque<typed_entry>::iterator it) {
  it->character = 0;
  if (it->key_up == 0) typed_queue.erase(it);
}

// The frame's character, and the key let go after it.
void take_typed_input() {
  if (typed_queue.empty()) return;
  last_char = typed_queue.front().character;
  if (typed_queue.front().key_up) last_key_up = typed_queue.front().key_up;
  typed_queue.pop_front();
}

// Two queries, as the press and the release may both have happened since the
// last poll: a state read as down and then up ends up.
void poll_button(platform::mouse_button b, int32_t& state) {
  auto& w = platform::windows();
  if (w.button_down(b)) state = 2;
  if (!w.button_down(b)) state = 1;
}

// The system cursor shows only above the client area (over the caption).
void update_system_cursor(platform::point screen) {
  auto& w = platform::windows();
  platform::point c = w.screen_to_client(screen);
  if (c.y <= 0 && !system_cursor_shown) {
    w.show_cursor(true);
    system_cursor_shown = 1;
  } else if (c.y > 0 && system_cursor_shown) {
    w.show_cursor(false);
    system_cursor_shown = 0;
  }
}

}  // namespace

void poll_input() {
  auto& w = platform::windows();
  platform::rect wr = w.window_rect();
  platform::rect cr = w.client_rect();

  // A minimised window has no client area: keep the last size and position
  // so the logical position stays defined.
  const bool has_client = cr.right - cr.left > 0 && cr.bottom - cr.top > 0;
  if (has_client) {
    client_width = static_cast<float>(cr.right - cr.left);
    client_height = static_cast<float>(cr.bottom - cr.top);
  }
  const int origin_x = wr.left + frame_border_x;
  const int origin_y = wr.top + caption_height + frame_border_y;

  left_button_prev = left_button;
  right_button_prev = right_button;

  platform::point p = w.cursor_pos();
  update_system_cursor(p);
  if (has_client) {
    mouse_px = static_cast<float>(p.x - origin_x);
    mouse_py = static_cast<float>(p.y - origin_y);
  }

  poll_button(platform::mouse_button::left, left_button);
  poll_button(platform::mouse_button::right, right_button);
  take_typed_input();
}

void queue_typed_char(uint8_t c) {
  if (c == 0) return;  // 0 is "no character"
  if (waiting_chars() >= typed_queue_limit) drop_character(oldest_droppable());
  typed_queue.push_back({c, 0});
}

void queue_key_up(uint8_t code) {
  if (typed_queue.empty()) last_key_up = code;
  else typed_queue.back().key_up = code;
}

void clear_typed_input() { typed_queue.clear(); }

bool left_pressed() { return left_button_prev == 1 && left_button == 2; }
bool left_released() { return left_button_prev == 2 && left_button == 1; }
bool right_released() { return right_button_prev == 2 && right_button == 1; }
bool left_down() { return left_button == 2; }
bool right_down() { return right_button == 2; }
bool left_up() { return left_button == 1; }

void clear_buttons() {
  left_button = right_button = 0;
  left_button_prev = right_button_prev = 0;
}

float pixel_to_logical_x(float pixel) {
  if (client_width <= 0.0f) return 0.0f;  // before any poll saw a client area
  const float half = client_width / 2;
  return (std::trunc(pixel) - half) / half + 1;
}

float pixel_to_logical_y(float pixel) {
  if (client_height <= 0.0f) return 0.0f;
  return std::trunc(pixel) / client_height * 1.5f;
}

float mouse_x() {
  float x = pixel_to_logical_x(mouse_px);
  return x < 0 ? 0 : (x > 2 ? 2 : x);
}

float mouse_y() {
  float y = pixel_to_logical_y(mouse_py);
  return y < 0 ? 0 : (y > 1.5f ? 1.5f : y);
}

bool key_held(int code) {
  if (code <= 0 || code > 0xff) return false;
  return platform::windows().key_down(static_cast<uint32_t>(code));
}

bool key_released(int code) {
  const uint8_t key = static_cast<uint8_t>(code & 0xff);
  // 0 means "no key": asking for it must not report a release.
  if (key == 0 || last_key_up != key) return false;
  last_key_up = 0;
  return true;
}

void clear_keys() {
  last_key_up = 0;
  // A key let go behind waiting characters belongs to the screen that cleared.
  for (typed_entry& e : typed_queue) e.key_up = 0;
  for (auto it = typed_queue.begin(); it != typed_queue.end();)
    it = it->character == 0 ? typed_queue.erase(it) : it + 1;
}
