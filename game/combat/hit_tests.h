#pragma once
// What the shots share: when a shot's timer is over, and which record a point
// falls on.
#include <vector>

#include "engine/timer.h"
#include "engine/vec2.h"

// A shot's flight or life is over at progress 1 or above 0.99.
inline bool shot_timer_done(timer& t) {
  float p = t.progress();
  return p >= 1.0f || p > 0.99f;
}

enum class box_edges { inside, outside };

// The first live record, in slot order, whose box holds the point; with
// box_edges::outside a point exactly on an edge does not count.
template <class Entity>
Entity* first_record_at(std::vector<Entity>& entities, vec2 p, box_edges edges) {
  for (auto& e : entities) {
    if (e.id == 0) continue;
    bool holds = edges == box_edges::inside
                     ? e.bbox_min[0] <= p.x && p.x <= e.bbox_max[0] && e.bbox_min[1] <= p.y &&
                           p.y <= e.bbox_max[1]
                     : e.bbox_min[0] < p.x && p.x < e.bbox_max[0] && e.bbox_min[1] < p.y &&
                           p.y < e.bbox_max[1];
    if (holds) return &e;
  }
  return nullptr;
}
