#include "screens/logo_scene.h"

#include "engine/draw.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "screens/boot_lists.h"
#include "screens/boot_loader.h"

timer logo_timer;
int32_t logo_state = logo_wait;
int32_t splash_index = 0;
uint8_t splash_present[splash_count] = {};

// "splash3" is loaded by no list: its slot is never present.
const char* const splash_names[splash_count] = {"splash2", "splash1", "splash3"};

namespace {

constexpr int key_escape = 27;

bool is_present(int32_t index) { return index >= 0 && index < splash_count && splash_present[index]; }

// Over once started and at 1 or past 0.999; with a duration of 0 the very
// first millisecond (0 / 0) is not over yet.
bool phase_over() {
  if (game_clock < logo_timer.start) return false;
  float p = logo_timer.progress();
  return p >= 1.0f || p > 0.999f;
}

void arm_phase(int32_t ms) {
  logo_timer.duration = ms;
  logo_timer.restart();
  logo_timer.loop = 0;
}

void next_phase() {
  switch (logo_state) {
    case logo_wait: arm_phase(1000); logo_state = logo_fade_in; break;
    case logo_fade_in: arm_phase(2000); logo_state = logo_hold; break;
    case logo_hold: arm_phase(1000); logo_state = logo_fade_out; break;
    default:
      // Not rearmed: the next frame finds the wait over at once.
      splash_index = next_present_splash(splash_index);
      logo_state = logo_wait;
      break;
  }
}

uint8_t splash_alpha() {
  switch (logo_state) {
    case logo_fade_in: return static_cast<uint8_t>(logo_timer.progress() * 255);
    case logo_hold: return 255;
    case logo_fade_out: return static_cast<uint8_t>((1 - logo_timer.progress()) * 255);
    default: return 0;
  }
}

}  // namespace

int32_t next_present_splash(int32_t index) {
  if (is_present(index + 1)) return index + 1;
  if (is_present(index + 2)) return index + 2;
  return index + 3;
}

void start_logo_scene() {
  logo_timer.duration = 0;
  logo_timer.restart();
  logo_timer.loop = 0;
  if (scene* base = find_scene("base")) base->active = 0;
  load_name_list(splash_cursor_textures);
  load_name_list(splash_textures);
  for (int32_t i = 0; i < splash_count; ++i) {
    texture* t = find_texture(splash_names[i]);
    splash_present[i] = t && t->handle ? 1 : 0;
  }
  register_scene("logo", nullptr, logo_scene_draw);
  splash_index = is_present(0) ? 0 : next_present_splash(0);
}

void logo_scene_draw() {
  bool finish = false;
  if (last_key_up == key_escape) {
    last_key_up = 0;
    finish = true;
  } else if (splash_index >= splash_count) {
    finish = true;
  }
  if (finish) {
    if (scene* logo = find_scene("logo")) logo->active = 0;
    load_all_and_register_scenes();
  }
  if (phase_over()) next_phase();
  // After the load the splash pictures are gone and the menu draws next.
  if (finish || !is_present(splash_index) || logo_state == logo_wait) return;
  draw_texture(splash_names[splash_index], rgba(255, 255, 255, splash_alpha()), 0, 0, 2.0f, 1.5f);
}
