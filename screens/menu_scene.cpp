/*
 * Each frame of the menu is painted back to front: the background, the lantern glows on it, the
 * snow over both. The same pass then sets the fades of the menu's own elements, so the light
 * images change only while this scene is drawn. Snow, lanterns and lights each run on a timer that
 * is checked once a frame and rearmed here when it has run out.
 */
#include "screens/menu_scene.h"

#include <cmath>
#include <cstdlib>

#include "engine/draw.h"
#include "engine/game_clock.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "ui/element.h"
#include "ui/widgets.h"

timer lantern_timers[lantern_count] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
                                       {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
timer menu_snow_timer{100, 0, 0, 0};

const lantern_place lantern_places[lantern_count] = {
    {"fanar_01", 0.7715f, 0.4902f}, {"fanar_02", 1.1426f, 0.481f},  {"fanar_03", 1.0781f, 0.6172f},
    {"fanar_04", 1.2676f, 0.7422f}, {"fanar_05", 0.8477f, 0.8203f}, {"fanar_06", 0.6836f, 1.0508f}};

namespace {

// Started, and at 1 (a looping timer then restarts) or past the threshold.
bool done(timer& t, float threshold) {
  if (game_clock < t.start) return false;
  float p = t.progress();
  // With 0.999 a glow of 1500 ms is over from 1499 ms on, as 1499 / 1500 is about 0.9993.
  return p >= 1.0f || p > threshold;
}

// Visible with its fade over.
bool up(element& e) { return e.is_shown(); }

void add_snowflake() {
  // At most one flake a frame: after a stall of 350 ms one is added, not three.
  if (!done(menu_snow_timer, 0.999f)) return;
  add_trash(new SimpleSnow());
  menu_snow_timer.restart();
}

void draw_lanterns() {
  // Rearming comes first, so a glow that has just ended is drawn from its new timing in this
  // frame.
  for (timer& t : lantern_timers)
    if (done(t, 0.999f)) arm_lantern(t);
  for (int i = 0; i < lantern_count; ++i) {
    const lantern_place& l = lantern_places[i];
    float p = lantern_timers[i].progress();
    draw_texture(l.texture, rgba(255, 255, 255, lantern_alpha(p)), l.x, l.y, lantern_size, lantern_size);
  }
}

// The settings screen's check mark fades without sliding once its switch is up.
void settle_check_mark() {
  if (!up(*find_button("fullscreen"))) return;
  image* check = find_image("check");
  check->set_fade(0);
  check->time = 0.2f;
}

// Lights out on one image, on on the other.
void swap_lights(const char* a_name, const char* b_name) {
  image* a = find_image(a_name);
  image* b = find_image(b_name);
  // The first image's flag alone decides the direction; the second one's is not looked at.
  if (a->visible) {
    a->fade_out();
    b->fade_in();
  } else {
    a->fade_in();
    b->fade_out();
  }
}

void alternate_lights() {
  if (!done(lights_timer, 0.99f) || !up(*find_image("bg"))) return;
  bool scores_up = up(*find_image("sc_bg"));
  find_image("lightsA")->set_fade(0);
  find_image("lightsB")->set_fade(0);
  if (scores_up) {
    find_image("sc_lightsA")->set_fade(0);
    find_image("sc_lightsB")->set_fade(0);
  }
  swap_lights("lightsA", "lightsB");
  if (scores_up) swap_lights("sc_lightsA", "sc_lightsB");
  lights_timer.restart();
}

}  // namespace

void init_lantern_timers() {
  for (timer& t : lantern_timers) t = timer{1, 0, 0, 0};
}

void arm_lantern(timer& t) {
  t.set(1500, false);
  t.set_delay((std::rand() % 8) * 1000);
}

// At p = 0.5 the product stays just under 255 and gives 254. The factor is slightly below pi, so
// at p = 1 the sine is still positive and the cast gives 0.
uint8_t lantern_alpha(float p) {
  // In double: in float sin(0.5 x 3.14159) rounds to exactly 1.
  return static_cast<uint8_t>(std::sin(static_cast<double>(p) * 3.14159) * 255);
}

void menu_scene_draw() {
  add_snowflake();
  update_trash();
  draw_texture("background", rgba(255, 255, 255, 255), 0, -0.001f, 2.0f, 1.5f);
  draw_lanterns();
  draw_trash();
  settle_check_mark();
  alternate_lights();
}
