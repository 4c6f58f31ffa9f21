#pragma once
// A monster on its sled. Its life and status ticks live in its record in the
// combat world, where the shots change them; the monster copies its position
// there every frame, counts the ticks down, walks each leg in ten timed
// segments and pays its reward when the record is gone.
#include <cstdint>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/combat/world.h"
#include "game/map/cell_xy.h"
#include "game/map/path.h"
#include "game/units/cgobj.h"

constexpr int32_t boss_kind = 3;

struct enemy : cgobj {
  uint8_t marked = 0;  // the player's chosen target
  int32_t kind = 0;    // 0, 1, 2, or boss_kind
  vec2 leg_end;
  vec2 leg_start;
  cell_xy target;  // set by spawning and the waypoint step
  uint8_t fleeing = 0;   // heading for the exit
  uint8_t carrying = 0;  // carries a present
  uint8_t dead = 0;      // killed; the scene removes it
  ::path path;           // cells still to walk, front first
  timer walk_anim;
  int32_t direction = 6;  // 0 down, clockwise to 7 down-right; the sheet row
  float hitbox[6] = {};   // min x, y, z, max x, y, z
  float max_life = 0.0f;
  uint8_t frozen = 0;  // the last status tick was a freeze tick
  timer segment_timer;
  timer status_timer;
  timer poison_timer;
  float base_segment_ms = 0.0f;
  int32_t segment = 0;
  int32_t segments = 10;
  float speed_factor = 1.0f;
  timer track_timer;
  ::world* world = nullptr;
  uint32_t entity_id = 0;
  int32_t poison_effect = 0;
  int32_t slow_effect = 0;

  // A new monster standing at `point`, its record added to the combat world.
  enemy(vec2 point, bool boss);
  // Frees the record and stops the monster's effects.
  ~enemy() override;
  enemy(const enemy&) = delete;
  enemy& operator=(const enemy&) = delete;

  void update();
  void draw(int pass) override;

  void start_leg(vec2 point);
  bool pop_path_point(cell_xy& out);
  bool at_leg_end() const;
  bool is_mouse_over() const;
  void set_present(bool flag);

 private:
  void place_hitbox();
  void tick_status(hitdata& state);
  void pay_reward();
  void move();
};

// Index in enemy_list of the nearest monster that is neither dead nor carrying
// (iso distance, the first wins ties); -1 when there is none.
int32_t nearest_free_enemy(vec2 point);

// The facing of a step (dx, dy) on the y-down screen, differences under 0.001
// counting as none.
int32_t leg_direction(float dx, float dy);
