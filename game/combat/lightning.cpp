#include <cmath>

#include "engine/draw.h"
#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {
constexpr float bolt_offset = 0.06f;   // half the bolt picture's width
constexpr float bolt_stretch = -0.9f;  // drawn upward, then turned toward the target
}  // namespace

template <class Entity>
BulletLight<Entity>::BulletLight(vec2 start_, vec2 target_, const hitdata& hit_payload_,
                                 const hitdata& splash_payload_, int32_t life_ms,
                                 float splash_scale_)
    : start(start_),
      target(target_),
      hit_payload(hit_payload_),
      splash_payload(splash_payload_),
      splash_scale(splash_scale_) {
  life.set(life_ms, false);
}

template <class Entity>
void BulletLight<Entity>::update(std::vector<Entity>& entities) {
  if (shot_timer_done(life)) {
    this->alive = 0;
    return;
  }
  if (hit) return;
  // Without a record at the target there is no strike; the bolt keeps trying.
  if (Entity* e = first_record_at(entities, target, box_edges::outside, this->hit_grid)) {
    hitdata ticks = hit_payload;
    ticks.damage = 0;  // the splash brings the damage
    e->data.apply(ticks);
    hit = 1;
    home->add_action(new BulletLightSplash<MyEntity>(target, splash_payload, splash_scale));
  }
}

template <class Entity>
void BulletLight<Entity>::draw() {
  const float length = std::sqrt(iso_dist_sq(start, target));
  const float angle = angle_between({0.0f, -1.0f}, vec2::sub(target, start));
  draw_lighting_frame(start.x - bolt_offset, start.y, bolt_stretch * length, start.x, start.y,
                      angle, rgba(), life.progress());
}

template struct BulletLight<MyEntity>;
