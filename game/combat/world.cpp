#include "game/combat/world.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

world combat_world;

namespace {
// The random pick looks at no more than this many candidates.
constexpr int random_pick_limit = 50;
}  // namespace

void hitdata::apply(const hitdata& payload) {
  // Damage comes from the balance file: several huge hits in one frame must not
  // overflow the life, so it stops at the ends of its range.
  int64_t left = static_cast<int64_t>(life) - payload.damage;
  life = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
  poisson = std::max(poisson, payload.poisson);
  stopped = std::max(stopped, payload.stopped);
  shock = std::max(shock, payload.shock);
  colding = std::max(colding, payload.colding);
}

void MyEntity::move_to(const float new_pos[3]) {
  for (int i = 0; i < 3; ++i) {
    bbox_min[i] = new_pos[i] + (bbox_min[i] - pos[i]);
    bbox_max[i] = new_pos[i] + (bbox_max[i] - pos[i]);
  }
  for (int i = 0; i < 3; ++i) pos[i] = new_pos[i];
}

world::~world() { clear_actions(); }

uint32_t world::add_entity(const hitdata& data, const float bbox_min[3], const float bbox_max[3],
                           const float pos[3]) {
  // Ids only grow; after a wrap-around they start again above the reserved range.
  uint32_t id = static_cast<uint32_t>(next_id) + 1;
  if (id < 16) id = 16;
  next_id = static_cast<int32_t>(id);
  // An id above every earlier one is new. Once the counter came round (or was
  // set back) an id may already be taken, until no record is live.
  if (ids_may_repeat_ || id <= highest_id_) {
    ids_may_repeat_ = any_live();
    if (!ids_may_repeat_) highest_id_ = id;
  } else {
    highest_id_ = id;
  }

  MyEntity e;
  std::copy(bbox_min, bbox_min + 3, e.bbox_min);
  std::copy(bbox_max, bbox_max + 3, e.bbox_max);
  std::copy(pos, pos + 3, e.pos);
  e.id = id;
  e.data = data;
  // Hints left over from records the callers erased themselves go.
  if (slot_hints_.size() > 2 * entities.size() + 64) slot_hints_.clear();
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i].id == 0) {
      entities[i] = e;
      slot_hints_[id] = i;
      return id;
    }
  entities.push_back(e);
  slot_hints_[id] = entities.size() - 1;
  return id;
}

bool world::any_live() const {
  for (const auto& e : entities)
    if (e.id != 0) return true;
  return false;
}

const MyEntity* world::first_by_walk(uint32_t id) const {
  for (const auto& e : entities)
    if (e.id == id) return &e;
  return nullptr;
}

// Id 0 marks free slots, never a record. While no id has been handed out twice
// the slot holding an id is the one the walk would find; after that only the
// walk tells which record comes first.
const MyEntity* world::lookup(uint32_t id) const {
  if (id == 0) return nullptr;
  if (ids_may_repeat_) return first_by_walk(id);
  if (last_slot_ < entities.size() && entities[last_slot_].id == id) return &entities[last_slot_];
  auto hint = slot_hints_.find(id);
  if (hint != slot_hints_.end()) {
    if (hint->second < entities.size() && entities[hint->second].id == id) {
      last_slot_ = hint->second;
      return &entities[last_slot_];
    }
    slot_hints_.erase(hint);
  }
  for (std::size_t i = 0; i < entities.size(); ++i)
    if (entities[i].id == id) {
      slot_hints_[id] = i;
      last_slot_ = i;
      return &entities[i];
    }
  return nullptr;
}

uint32_t world::exists(uint32_t id) const { return lookup(id) ? id : 0; }

MyEntity* world::find(uint32_t id) { return const_cast<MyEntity*>(lookup(id)); }

hitdata* world::data(uint32_t id) {
  MyEntity* e = find(id);
  return e ? &e->data : nullptr;
}

void world::set_position(uint32_t id, const float pos[3]) {
  if (!ids_may_repeat_) {
    if (MyEntity* e = find(id)) e->move_to(pos);
    return;
  }
  if (id == 0) return;
  for (auto& e : entities)
    if (e.id == id) e.move_to(pos);
}

void world::remove(uint32_t id) {
  if (!ids_may_repeat_) {
    if (MyEntity* e = find(id)) {
      e->id = 0;
      slot_hints_.erase(id);
    }
    return;
  }
  if (id == 0) return;
  for (auto& e : entities)
    if (e.id == id) e.id = 0;
  slot_hints_.erase(id);
}

uint32_t world::find_nearest(const float point[3]) const {
  float best = 250000.0f;
  uint32_t result = 0;
  for (const auto& e : entities) {
    if (e.id == 0) continue;
    float dx = point[0] - e.pos[0], dy = point[1] - e.pos[1], dz = point[2] - e.pos[2];
    float d = dx * dx + dy * dy + dz * dz;
    if (best > d) {
      best = d;
      result = e.id;
    }
  }
  return result;
}

uint32_t world::pick_random_in_radius(const vec2& point, float radius) const {
  uint32_t found[random_pick_limit];
  int count = 0;
  for (const auto& e : entities) {
    if (count == random_pick_limit) break;
    if (e.id == 0) continue;
    float dx = point.x - e.pos[0], dy = point.y - e.pos[1];
    if (radius * radius > dx * dx + dy * dy) found[count++] = e.id;
  }
  if (count == 0) return 0;
  return found[std::rand() % count];
}

void world::add_action(action<MyEntity>* a) { actions.push_back(a); }

void world::update() {
  // One pass: every action is updated once, those that ended are deleted and
  // the rest close up in order. Actions appended meanwhile land past the read
  // position and are updated in this pass too.
  if (!actions.empty()) hit_grid_.build(entities);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    action<MyEntity>* a = actions[i];
    if (!a) continue;
    a->hit_grid = &hit_grid_;
    a->update(entities);
    a->hit_grid = nullptr;
    actions[i] = nullptr;  // no slot behind the read position holds a stale pointer
    if (a->alive) {
      actions[kept++] = a;
    } else {
      delete a;
    }
  }
  actions.resize(kept);

  for (auto& e : entities)
    if (e.data.life <= 0 && e.id != 0) {
      slot_hints_.erase(e.id);
      e.id = 0;
    }
}

void world::clear_actions() {
  for (auto* a : actions) delete a;
  actions.clear();
}
