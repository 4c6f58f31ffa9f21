#pragma once
// What the shots share: when a shot's timer is over, and which record a point
// falls on.
#include <vector>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/combat/record_grid.h"

// A shot's flight or life is over at progress 1 or above 0.99.
inline bool shot_timer_done(timer& t) {
  float p = t.progress();
  return p >= 1.0f || p > 0.99f;
}

// The first live record, in slot order, whose box holds the point; with
// box_edges::outside a point exactly on an edge does not count. With a grid
// built from these records only the records near the point are looked at.
template <class Entity>
Entity* first_record_at(std::vector<Entity>& entities, vec2 p, box_edges edges,
                        const record_grid<Entity>* grid = nullptr) {
  if (grid && grid->usable()) return grid->first_at(entities, p, edges);
  for (auto& e : entities) {
    if (e.id == 0) continue;
    if (box_holds(e, p, edges)) return &e;
  }
  return nullptr;
}
