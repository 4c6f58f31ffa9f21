/*
 * Moves a ball along a straight line by its timer's progress and lets it hit at most one record.
 * Each update places the ball, then checks flight time and range, and only then looks for a hit,
 * so a ball found beyond its range hits nothing.
 */
#include <cmath>

#include "engine/effects.h"
#include "game/combat/hit_tests.h"
#include "game/combat/shots.h"

namespace {
constexpr int32_t snowball_flight_ms = 5000;
constexpr float snowball_reach = 2.0f;
}  // namespace

template <class Entity>
BulletSnowBall<Entity>::BulletSnowBall(vec2 start_, vec2 aim, const hitdata& payload_,
                                       float range_)
    : start(start_), end(start_), pos(start_), payload(payload_), range(range_) {
  vec2 d = vec2::sub(aim, start);
  // An offset of (0.3, 0.4) has length 0.5 and is scaled by 4, so end lies (1.2, 1.6) from start:
  // the aim gives the heading, not the distance.
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Aimed at its own start, the ball has no heading and stays where it is.
  if (length != 0.0f) end = vec2::add(start, vec2::scaled(d, snowball_reach / length));
  flight.set(snowball_flight_ms, false);
  effect = start_effect("snowball", start, true);
}

template <class Entity>
void BulletSnowBall<Entity>::update(std::vector<Entity>& entities) {
  float p = flight.progress();
  pos = vec2::lerp(start, end, p);
  if (p >= 1.0f || p > 0.99f || std::sqrt(iso_dist_sq(start, pos)) > range) {
    this->alive = 0;
    stop_effect(effect);
    return;
  }
  set_effect_position(effect, pos);
  if (Entity* e = first_record_at(entities, pos, box_edges::inside, this->hit_grid)) {
    e->data.apply(payload);
    this->alive = 0;
    stop_effect(effect);
    start_effect("shot", pos, false);
  }
}

template <class Entity>
void BulletSnowBall<Entity>::draw() {}

template struct BulletSnowBall<MyEntity>;
