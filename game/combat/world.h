#pragma once
// The combat world: one record per live monster and the running shots that hit
// them. Monsters find their record by the id add_entity gave them.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/vec2.h"
#include "game/combat/record_grid.h"

// Life and status ticks of an entity, or what a hit takes and imposes.
struct hitdata {
  int32_t life = 0;
  int32_t damage = 0;
  int32_t poisson = 0;
  int32_t colding = 0;
  int32_t stopped = 0;
  int32_t shock = 0;

  // Damage comes off the life; a status lasts as long as its longest hit.
  void apply(const hitdata& payload);
};

struct MyEntity {
  float bbox_min[3] = {0, 0, 0};  // absolute, moves with pos
  float bbox_max[3] = {0, 0, 0};
  float pos[3] = {0, 0, 0};
  uint32_t id = 0;  // 0: free slot
  hitdata data;

  void move_to(const float new_pos[3]);
};

// A running shot or area hit. The world updates it once a frame and deletes it
// after an update that cleared `alive`.
template <class Entity>
struct action {
  uint8_t alive = 1;

  action() = default;
  action(const action&) = delete;
  action& operator=(const action&) = delete;

  virtual void update(std::vector<Entity>& entities) { (void)entities; }
  virtual void draw() {}
  virtual ~action() = default;

  // The records' boxes by area, lent by the world for the update it runs;
  // null otherwise, and then a hit test walks every record.
  const record_grid<Entity>* hit_grid = nullptr;
};

struct world {
  int32_t next_id = 16;
  std::vector<MyEntity> entities;
  std::vector<action<MyEntity>*> actions;  // owned

  world() = default;
  world(const world&) = delete;
  world& operator=(const world&) = delete;
  ~world();

  uint32_t add_entity(const hitdata& data, const float bbox_min[3], const float bbox_max[3], const float pos[3]);
  uint32_t exists(uint32_t id) const;
  MyEntity* find(uint32_t id);
  hitdata* data(uint32_t id);
  void set_position(uint32_t id, const float pos[3]);
  void remove(uint32_t id);

  uint32_t find_nearest(const float point[3]) const;
  uint32_t pick_random_in_radius(const vec2& point, float radius) const;

  void add_action(action<MyEntity>* a);
  void update();
  void clear_actions();

 private:
  // Where each id was last seen in `entities`, so that the monsters' many
  // lookups a frame need no walk over the slots. Only a hint: callers may
  // change `entities` themselves, so a hint is checked before it is taken and
  // a lookup without a good one walks the slots as before.
  mutable std::unordered_map<uint32_t, std::size_t> slot_hints_;
  // The slot of the last record found: a monster asks for its own record
  // several times in a row. Checked like any hint.
  mutable std::size_t last_slot_ = 0;
  // Set when an id is handed out while a live record may hold it too: the
  // counter wrapped (or was set back). Lookups then walk the slots for the
  // first record with the id, and moving or removing touches every one.
  // Cleared by an addition that finds no record live.
  bool ids_may_repeat_ = false;
  uint32_t highest_id_ = 16;  // since the world last held no live record
  // Built at the start of each update for the shots' hit tests. Shots change
  // what a hit does to a record, never a record's box, id or slot, so it holds
  // for the whole pass.
  record_grid<MyEntity> hit_grid_;
  const MyEntity* lookup(uint32_t id) const;
  const MyEntity* first_by_walk(uint32_t id) const;
  bool any_live() const;
};

extern world combat_world;
