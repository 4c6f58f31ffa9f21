/*
 * Keeps one SDL window with an OpenGL surface and presents it through window_system's message-loop
 * interface. SDL events pass through pump into translate, which appends messages to queue_;
 * get_message takes them from the front and reports a posted quit only once that queue is empty.
 * Key presses are also kept in a set, so key_down can report a tap that ended before it was asked.
 * Video must be up before the window exists, and destroy takes them down in reverse. The geometry
 * methods share the same picture rectangle and the borders last measured.
 */
#include "platform/sdl_window.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Windows-1252 bytes 0x80..0x9F and the code points they stand for (0 = unused).
constexpr uint16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns -1 for a code point with no byte. ASCII and 0xA0..0xFF map to themselves; the rest is a
// table search, so U+2122 at index 25 gives 0x99.
int cp1252_byte(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (cp1252_high[i] != 0 && cp1252_high[i] == cp) return 0x80 + i;
  return -1;
}

// Next code point of UTF-8 text; malformed bytes give -1 and are skipped one at a time.
int64_t next_code_point(const unsigned char*& p) {
  // The lead byte is consumed before any check, so malformed input still advances and the caller's
  // loop ends.
  unsigned c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return -1;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The terminating zero fails this test too, so a sequence cut short never reads past the end
    // of the text.
    if ((*p & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (*p++ & 0x3F);
  }
  return cp;
}

}  // namespace

std::string utf8_to_cp1252(const char* text) {
  std::string out;
  if (!text) return out;
  auto p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    int64_t cp = next_code_point(p);
    if (cp <= 0) continue;
    int b = cp1252_byte(static_cast<uint32_t>(cp));
    if (b > 0) out.push_back(static_cast<char>(b));
  }
  return out;
}

// Return and keypad Enter share 13, so callers cannot tell them apart. 0 means "no code", and both
// translate and key_down depend on that.
uint32_t virtual_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<uint32_t>(key - SDLK_F1);
  return 0;
}

// Compares the shapes by cross-multiplying in 64 bits, which avoids rounding and int overflow. For
// 4:3 in 1920 x 1080, 5760 > 4320, so w = 1440 and the result is {240, 0, 1680, 1080}; in 1280 x
// 1024, h = 960 and top = 32.
rect fit_picture(int area_w, int area_h, int picture_w, int picture_h) {
  if (area_w <= 0 || area_h <= 0 || picture_w <= 0 || picture_h <= 0) return {0, 0, area_w, area_h};
  int64_t w = area_w, h = area_h;
  // Wider than the picture: full height, bars left and right; else full width.
  if (w * picture_h > h * picture_w) w = h * picture_w / picture_h;
  else h = w * picture_h / picture_w;
  const int left = static_cast<int>((area_w - w) / 2), top = static_cast<int>((area_h - h) / 2);
  return {left, top, left + static_cast<int>(w), top + static_cast<int>(h)};
}

sdl_window::~sdl_window() { destroy(); }

rect picture_area(bool fullscreen, int area_w, int area_h) {
  if (!fullscreen) return {0, 0, area_w, area_h};
  return fit_picture(area_w, area_h, 4, 3);  // the logical screen is 2 x 1.5
}

void sdl_window::picture_viewport(int& x, int& y, int& width, int& height) const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  const rect r = picture_area(fullscreen_, w, h);
  x = r.left;
  // GL counts y from the bottom, while the rectangle counts from the top, so the picture's bottom
  // edge is flipped.
  y = h - r.bottom;
  width = r.right - r.left;
  height = r.bottom - r.top;
}

namespace {
// Only a desktop counts: without one SDL falls back to drivers that draw
// nowhere (offscreen, the console's DRM), and the game would run unseen.
bool desktop_video_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}
}  // namespace

// Success is remembered in video_; a failure is not, so the next call tries again. Rejecting the
// driver undoes the init, as SDL counts subsystem references.
bool sdl_window::graphics_available() {
  if (!video_) {
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (video_ && !desktop_video_driver()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      video_ = false;
    }
  }
  return video_;
}

bool sdl_window::create(const std::string& title, int width, int height, bool fs) {
  if (!graphics_available()) return false;
  // An existing window is kept as it is; the title, size and mode passed in are ignored.
  if (window_) return true;
  // Fixed-function drawing; a depth buffer like the device's auto depth stencil.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  // GL attributes only affect windows created after they are set, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fs) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             width, height, flags);
  if (!window_) return false;
  fullscreen_ = fs;
  // Typed characters reach translate as SDL_TEXTINPUT events, which need text input switched on.
  SDL_StartTextInput();
  return true;
}

// May be called repeatedly, since each handle is cleared once released. Waiting messages are
// dropped, but quit_posted_ is left, so a posted quit can still be fetched.
void sdl_window::destroy() {
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (video_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
  }
  queue_.clear();
}

void sdl_window::show() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void sdl_window::restyle(bool fs, int width, int height) {
  if (!window_) return;
  if (fs) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A full-screen window has no frame, and the program drops its metrics to
    // 0 without measuring: the outer rectangle must be the client area then.
    border_left_ = border_top_ = border_right_ = border_bottom_ = 0;
  } else {
    // Full screen is left first because SDL does not change the border of a full-screen window.
    // The stored borders stay unchanged here until measure_metrics runs.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, width, height);
  }
  fullscreen_ = fs;
}

bool sdl_window::minimised() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool sdl_window::has_focus() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

window_metrics sdl_window::measure_metrics() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  border_left_ = left;
  border_top_ = top;
  border_right_ = right;
  border_bottom_ = bottom;
  // The caption is what the top frame has beyond one border: top 30 and bottom 4 give 26, and 26 +
  // 4 leads back to the client origin.
  return {left, bottom, top - bottom};
}

// In full screen the client area is the picture's part of the window, so the
// pointer is read through the same scale as the picture is drawn.
rect sdl_window::window_rect() {
  if (!window_) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);  // the client area's origin
  SDL_GetWindowSize(window_, &w, &h);
  const rect p = picture_area(fullscreen_, w, h);
  // With borders of 4 and a top of 30, an 800 x 600 window whose client origin is (100, 130) gives
  // {96, 100, 904, 734}.
  return {x + p.left - border_left_, y + p.top - border_top_, x + p.right + border_right_,
          y + p.bottom + border_bottom_};
}

rect sdl_window::client_rect() {
  if (!window_) return {};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const rect p = picture_area(fullscreen_, w, h);
  return {0, 0, p.right - p.left, p.bottom - p.top};
}

void sdl_window::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
      // The cast to uint8_t keeps bytes from 0x80 up positive where char is signed: 0xE9 stays
      // 233.
      for (char c : utf8_to_cp1252(e.text.text))
        queue_.push_back({message_type::character, static_cast<uint8_t>(c)});
      return;
    case SDL_KEYDOWN: {
      // These come as characters too, key repeat included.
      SDL_Keycode k = e.key.keysym.sym;
      // Recorded for key_down, which removes the entry when it asks.
      if (uint32_t vk = virtual_key(k)) keys_pressed_.insert(vk);
      if (k == SDLK_BACKSPACE) queue_.push_back({message_type::character, 8});
      else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) queue_.push_back({message_type::character, 13});
      else if (k == SDLK_ESCAPE) queue_.push_back({message_type::character, 27});
      else queue_.push_back({message_type::other, 0});
      return;
    }
    case SDL_KEYUP: {
      uint32_t vk = virtual_key(e.key.keysym.sym);
      queue_.push_back({vk ? message_type::key_up : message_type::other, vk});
      return;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: queue_.push_back({message_type::kill_focus, 0}); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: queue_.push_back({message_type::set_focus, 0}); return;
        case SDL_WINDOWEVENT_CLOSE: queue_.push_back({message_type::close, 0}); return;
        default: queue_.push_back({message_type::other, 0}); return;
      }
    case SDL_QUIT:
      // Queued as close, not quit: only post_quit makes get_message return false. SDL also raises
      // SDL_QUIT after its last window's close event, so one click can queue close twice.
      queue_.push_back({message_type::close, 0});
      return;
    default:
      queue_.push_back({message_type::other, 0});
      return;
  }
}

void sdl_window::pump() {
  if (!video_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e);
}

bool sdl_window::peek_message() {
  pump();
  return !queue_.empty() || quit_posted_;
}

bool sdl_window::get_message(message& out) {
  pump();
  // Repeats because translate may queue nothing, as for text without any Windows-1252 character.
  while (queue_.empty() && !quit_posted_) {
    SDL_Event e;
    if (!video_ || !SDL_WaitEvent(&e)) {
      // With no video or a failed wait, the caller gets an empty message of type none and true, so
      // its loop neither blocks nor ends here.
      out = {};
      return true;
    }
    translate(e);
  }
  if (queue_.empty()) {  // the posted quit comes after every queued message
    // Cleared on delivery, so one post_quit ends one loop.
    quit_posted_ = false;
    out = {message_type::quit, 0};
    return false;
  }
  out = queue_.front();
  queue_.pop_front();
  return true;
}

bool sdl_window::pointer_over_window() const {
  return window_ && SDL_GetMouseFocus() == window_;
}

// Over the window the pointer comes from the window's own motion events; the
// desktop-wide reading is cached by SDL and misses pointer warps.
point sdl_window::cursor_pos() {
  int x = 0, y = 0;
  if (!video_) return {x, y};
  if (pointer_over_window()) {
    int wx = 0, wy = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowPosition(window_, &wx, &wy);
    return {wx + x, wy + y};
  }
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

// Reverses the origin added in cursor_pos; without a window the point comes back unchanged.
point sdl_window::screen_to_client(point p) {
  int x = 0, y = 0;
  if (window_) SDL_GetWindowPosition(window_, &x, &y);
  return {p.x - x, p.y - y};
}

bool sdl_window::button_down(mouse_button b) {
  if (!video_) return false;
  // SDL_GetMouseState reflects events already pumped, and this method does not pump.
  Uint32 state = pointer_over_window() ? SDL_GetMouseState(nullptr, nullptr)
                                       : SDL_GetGlobalMouseState(nullptr, nullptr);
  return (state & SDL_BUTTON(b == mouse_button::left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT)) != 0;
}

bool sdl_window::key_down(uint32_t vk) {
  // 0 is refused because every unmapped key translates to 0 and would match.
  if (!video_ || vk == 0) return false;
  pump();
  // Erased before the held check, so a query that finds the key still down also uses up its press.
  const bool pressed = keys_pressed_.erase(vk) != 0;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  // Scans by physical key through the current layout, since several keys can share one code.
  for (int sc = 0; state && sc < count; ++sc)
    if (state[sc] && virtual_key(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))) == vk) return true;
  return pressed;
}

void sdl_window::show_cursor(bool shown) {
  if (video_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// Needs no window, as the box has no parent; if SDL cannot show it, the text goes to stderr.
void sdl_window::message_box(const std::string& text, const std::string& caption) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace platform
