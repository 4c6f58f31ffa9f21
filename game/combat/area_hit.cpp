#include <cmath>
#include <cstdint>

#include "engine/effects.h"
#include "game/balance/gameset.h"
#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {

constexpr int32_t area_life_ms = 200;

// The damage at distance d, falling linearly to 0 at the radius and truncated
// toward 0. The damage comes from the balance file: out-of-range results stop
// at the ends of an int instead of overflowing the conversion.
int32_t damage_at(int32_t damage, float radius, float d) {
  float scaled = float(damage) * (radius - d) / radius;
  if (std::isnan(scaled)) return 0;
  if (scaled >= 2147483648.0f) return INT32_MAX;
  if (scaled <= -2147483648.0f) return INT32_MIN;
  return int32_t(scaled);
}

}  // namespace

template <class Entity>
area_hit<Entity>::area_hit(const char* effect_name_, vec2 centre_, const hitdata& payload_,
                           float radius_, float scale_)
    : effect_name(effect_name_), centre(centre_), payload(payload_), radius(radius_), scale(scale_) {
  life.set(area_life_ms, false);
}

template <class Entity>
void area_hit<Entity>::update(std::vector<Entity>& entities) {
  if (shot_timer_done(life)) {
    done = 1;
    this->alive = 0;
  }
  if (!pending || done) return;
  start_effect_scaled(effect_name, centre, scale, false);
  for (auto& e : entities) {
    if (e.id == 0) continue;
    const float dx = e.pos[0] - centre.x, dy = e.pos[1] - centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d < radius)) continue;
    // Status ticks in full; the hit's own rule keeps the life from overflowing.
    hitdata h = payload;
    h.damage = damage_at(payload.damage, radius, d);
    e.data.apply(h);
  }
  pending = 0;
}

template <class Entity>
void area_hit<Entity>::draw() {}

template <class Entity>
BulletNoiseSplash<Entity>::BulletNoiseSplash(vec2 centre_, const hitdata& payload_, float radius_,
                                             float scale_)
    : area_hit<Entity>("noise", centre_, payload_, radius_, scale_) {}

template <class Entity>
BulletLightSplash<Entity>::BulletLightSplash(vec2 centre_, const hitdata& payload_, float scale_)
    : area_hit<Entity>("light_splash", centre_, payload_, splash_radius, scale_) {}

template <class Entity>
BulletRocketSplash<Entity>::BulletRocketSplash(vec2 centre_, const hitdata& payload_, float scale_)
    : area_hit<Entity>("rocket_splash", centre_, payload_, splash_radius_rocket, scale_) {}

template struct area_hit<MyEntity>;
template struct BulletNoiseSplash<MyEntity>;
template struct BulletLightSplash<MyEntity>;
template struct BulletRocketSplash<MyEntity>;
