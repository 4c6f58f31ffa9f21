/*
 * Start-up defaults: a 1024x768 window, both volumes at full.
 */
#include "engine/settings_values.h"

int32_t screen_width = 1024;
int32_t screen_height = 768;
int32_t fullscreen = 0;
float sound_volume = 1.0f;
float music_volume = 1.0f;
