#include <cmath>

#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {
constexpr int32_t fire_life_ms = 200;
constexpr float half_cone = 15.0f;  // degrees either side of the cone's heading
const vec2 up(0.0f, -1.0f);

// A zero vector stays zero: it has no heading, which the angles read as 0.
vec2 unit(vec2 v) {
  v.set_length(1.0f);
  return v;
}
}  // namespace

template <class Entity>
BulletFire<Entity>::BulletFire(vec2 origin_, vec2 aim, const hitdata& payload_, float radius_)
    : origin(origin_), payload(payload_), radius(radius_), direction(unit(vec2::sub(aim, origin_))) {
  life.set(fire_life_ms, false);
}

template <class Entity>
void BulletFire<Entity>::update(std::vector<Entity>& entities) {
  if (shot_timer_done(life)) this->alive = 0;
  if (done) return;
  const float cone = angle_between(up, direction);
  for (auto& e : entities) {
    if (e.id == 0) continue;
    const vec2 v(e.pos[0] - origin.x, e.pos[1] - origin.y);
    if (!(std::sqrt(v.x * v.x + v.y * v.y) < radius)) continue;
    // Plain numbers from 0 to 360: no wrap-around across straight up.
    const float a = angle_between(up, unit(v));
    if (std::fabs(cone - a) < half_cone) e.data.apply(payload);
  }
  done = 1;
}

template <class Entity>
void BulletFire<Entity>::draw() {}

template struct BulletFire<MyEntity>;
