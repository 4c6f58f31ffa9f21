#pragma once
// The player's display and sound settings. The settings screen and the profile
// files write them; the device, the window and the sound read them.
#include <cstdint>

extern int32_t screen_width;   // client size in pixels
extern int32_t screen_height;
extern int32_t fullscreen;     // 0 windowed, 1 full screen
extern float sound_volume;     // 0..1
extern float music_volume;     // 0..1
