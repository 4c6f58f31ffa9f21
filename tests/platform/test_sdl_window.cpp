// Key codes and text of the SDL window: what the window procedure receives.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl_window.h"

namespace {

TEST(SdlKeys, VirtualKeyCodes) {
  struct {
    SDL_Keycode key;
    uint32_t vk;
  } cases[] = {
      {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},     {SDLK_SPACE, 32},  {SDLK_a, 'A'},       {SDLK_z, 'Z'},
      {SDLK_m, 'M'},     {SDLK_0, '0'},     {SDLK_9, '9'},       {SDLK_F1, 0x70},
      {SDLK_F12, 0x7B},  {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},   {SDLK_LSHIFT, 0},  {SDLK_F13, 0},       {SDLK_KP_1, 0},
  };
  for (auto c : cases) EXPECT_EQ(platform::virtual_key(c.key), c.vk) << SDL_GetKeyName(c.key);
}

TEST(SdlText, Utf8BecomesWindows1252Bytes) {
  struct {
    const char* utf8;
    std::string cp1252;
  } cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xE9"},               // e acute
      {"\xC3\xBF", "\xFF"},               // y diaeresis
      {"\xE2\x82\xAC", "\x80"},           // euro sign
      {"\xE2\x80\x9C\xE2\x80\x9D", "\x93\x94"},
      {"\xC5\xB8", "\x9F"},               // Y diaeresis
      {"\xE4\xB8\xAD", ""},               // no Windows-1252 byte: dropped
      {"\xF0\x9F\x98\x80x", "x"},         // four-byte character dropped, the rest kept
      {"\xC2\x81", ""},                   // a control code without a character
      {"\xFF\xC3", ""},                   // malformed bytes never crash
      {"a\xE2\x82", "a"},                 // cut short at the end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::utf8_to_cp1252(c.utf8), c.cp1252) << c.utf8;
  EXPECT_EQ(platform::utf8_to_cp1252(nullptr), "");
}

// Full screen keeps the picture's shape: the largest fit, centred.
TEST(SdlFullScreen, ThePictureFitsTheScreenWithItsShapeKept) {
  struct row {
    int area_w, area_h, picture_w, picture_h;
    platform::rect want;
  } rows[] = {
      {1920, 1080, 1024, 768, {240, 0, 1680, 1080}},  // 16:9: bars left and right
      {1280, 1024, 1024, 768, {0, 32, 1280, 992}},    // 5:4: bars above and below
      {1024, 768, 1024, 768, {0, 0, 1024, 768}},      // the same shape fills it
      {2048, 1536, 1024, 768, {0, 0, 2048, 1536}},
      {1366, 768, 1024, 768, {171, 0, 1195, 768}},
      {1365, 768, 1024, 768, {170, 0, 1194, 768}},    // an odd margin: the extra pixel goes right
      {1920, 1080, 1280, 720, {0, 0, 1920, 1080}},    // a picture of the area's own shape
      {1920, 1080, 0, 768, {0, 0, 1920, 1080}},       // a size no picture has: the whole screen
      {0, 0, 1024, 768, {0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.area_w) + "x" + std::to_string(r.area_h));
    platform::rect got = platform::fit_picture(r.area_w, r.area_h, r.picture_w, r.picture_h);
    EXPECT_EQ(got.left, r.want.left);
    EXPECT_EQ(got.top, r.want.top);
    EXPECT_EQ(got.right, r.want.right);
    EXPECT_EQ(got.bottom, r.want.bottom);
  }
}

// The picture's part of the window. Full screen keeps the logical screen's
// 4:3 between bars on any screen, also when a hand-edited settings file gives
// the back buffer another shape; a window of that size is stretched.
TEST(SdlFullScreen, FullScreenKeepsTheLogicalScreensShapeAndAWindowStretches) {
  struct row {
    const char* what;
    bool fullscreen;
    int area_w, area_h;  // the screen in full screen, else the window (the back buffer)
    platform::rect want;
  } rows[] = {
      {"16:9 screen", true, 1920, 1080, {240, 0, 1680, 1080}},
      {"5:4 screen", true, 1280, 1024, {0, 32, 1280, 992}},
      {"4:3 screen", true, 1600, 1200, {0, 0, 1600, 1200}},
      {"16:10 screen", true, 1280, 800, {107, 0, 1173, 800}},
      {"16:9 window", false, 1280, 720, {0, 0, 1280, 720}},
      {"5:4 window", false, 1280, 1024, {0, 0, 1280, 1024}},
      {"4:3 window", false, 1024, 768, {0, 0, 1024, 768}},
      {"full screen with no size yet", true, 0, 0, {0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    platform::rect got = platform::picture_area(r.fullscreen, r.area_w, r.area_h);
    EXPECT_EQ(got.left, r.want.left);
    EXPECT_EQ(got.top, r.want.top);
    EXPECT_EQ(got.right, r.want.right);
    EXPECT_EQ(got.bottom, r.want.bottom);
  }
}

}  // namespace

TEST(SdlVideo, ADriverThatDrawsNowhereCountsAsNoGraphics) {
  // Without a desktop SDL would settle for a driver no one sees; the game must
  // then say it has no graphics and end, not run unseen.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::sdl_window window;
  EXPECT_FALSE(window.graphics_available());
  EXPECT_FALSE(window.create("Frostmarrow", 320, 240, false));
}
