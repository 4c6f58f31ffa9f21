/*
 * Flies a rocket along an arc for a set time and turns its landing into a splash. The constructor
 * starts the flight timer, the looping trail and the launch sound; update waits for the timer to
 * run out, while draw places sprite and trail by the same timer's progress. Either of them may
 * stop the trail, so the shared handle is set to 0 once that has happened.
 */
#include <algorithm>

#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {
const char* const start_sound = "missle_start.ogg";
const char* const end_sound = "missle_end.ogg";
constexpr float rocket_gain = 0.8f;  // of the sound volume
constexpr float heading_step = 0.02f;  // how far ahead on the arc the nose points
constexpr float sprite_gone = 0.95f;   // the sprite vanishes before the splash
}  // namespace

template <class Entity>
BulletRocket<Entity>::BulletRocket(vec2 start_, vec2 target_, const hitdata& payload_,
                                   float height_, int32_t flight_ms, float splash_scale_,
                                   uint8_t variant_)
    : start(start_),
      target(target_),
      payload(payload_),
      height(height_),
      splash_scale(splash_scale_),
      variant(variant_) {
  // A flight needs a length, or its progress would divide by zero.
  flight.set(std::max<int32_t>(flight_ms, 1), false);
  effect = start_effect("rocket_stars", start, true);
  sound = play_sound(start_sound, sound_volume * rocket_gain, false);
}

template <class Entity>
vec2 BulletRocket<Entity>::point_at(float t) const {
  // The curve's middle lies halfway between the straight line and this control point, so the
  // rocket rises by half of height: 0.4 lifts it 0.2 at t = 0.5.
  const vec2 top((start.x + target.x) / 2, (start.y + target.y) / 2 - height);
  return bezier2(start, top, target, t);
}

template <class Entity>
void BulletRocket<Entity>::update(std::vector<Entity>& entities) {
  (void)entities;  // the splash does the hitting
  if (!shot_timer_done(flight)) return;
  play_sound(end_sound, sound_volume * rocket_gain, false);
  // Appended during the world's pass over its actions, the splash is still updated in that pass,
  // so its damage falls in the frame of the landing.
  home->add_action(new BulletRocketSplash<MyEntity>(target, payload, splash_scale));
  this->alive = 0;
  stop_sound_source(start_sound, sound);
  sound = 0;
  if (effect) {
    stop_effect(effect);
    effect = 0;
  }
}

template <class Entity>
void BulletRocket<Entity>::draw() {
  const float t = flight.progress();
  // Landing waits for progress above 0.99, so a 1000 ms flight goes unseen for about its last 40
  // ms.
  if (t >= 1.0f || t > sprite_gone) {
    if (effect) {
      stop_effect(effect);
      effect = 0;
    }
    return;
  }
  const vec2 b = point_at(t);
  const vec2 ahead = t + heading_step > 1.0f ? target : point_at(t + heading_step);
  set_effect_position(effect, ahead);  // the trail sits just ahead of the pivot
  const float angle = angle_between({0.0f, -1.0f}, vec2::sub(ahead, b));
  if (variant == 1)
    draw_sprite_rotated(b.x - 0.025f, b.y - 0.12f, b.x, b.y, "rocket1", 0.05f, 0.14f, angle);
  else
    draw_sprite_rotated(b.x - 0.03f, b.y - 0.12f, b.x, b.y, "rocket0", 0.06f, 0.14f, angle);
}

template struct BulletRocket<MyEntity>;
