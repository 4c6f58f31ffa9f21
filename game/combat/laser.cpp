#include <cmath>

#include "engine/effects.h"
#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {
constexpr float spark_step = 0.015f;  // along the beam's curve parameter
constexpr float spark_scale = 1.5f;
}  // namespace

template <class Entity>
BulletLaser<Entity>::BulletLaser(vec2 start_, vec2 target_, const hitdata& payload_)
    : start(start_), target(target_), payload(payload_) {}

template <class Entity>
void BulletLaser<Entity>::update(std::vector<Entity>& entities) {
  if (hit) return;
  // A miss is tried again at the next update, until the draw ends the beam.
  if (Entity* e = first_record_at(entities, target, box_edges::outside, this->hit_grid)) {
    e->data.apply(payload);
    hit = 1;
  }
}

template <class Entity>
void BulletLaser<Entity>::draw() {
  // The beam arches upward: both inner control points are lifted.
  const vec2 d = vec2::sub(target, start);
  const vec2 p1(start.x + 0.2f * d.x, start.y + 0.2f * d.y - lift);
  const vec2 p2(start.x + 0.8f * d.x, start.y + 0.8f * d.y - lift);
  for (int i = 0;; ++i) {
    const float t = float(i) * spark_step;
    if (!(t < 1.0f)) break;
    const vec2 b = bezier3(start, p1, p2, target, t);
    if (std::sqrt(iso_dist_sq(start, b)) > near) start_effect_scaled("laser1", b, spark_scale, false);
  }
  this->alive = 0;
}

template struct BulletLaser<MyEntity>;
