#pragma once
// A tower on one map cell. It starts as a building site, becomes the basic tower
// when the elf has built it and can then grow along a tree of 22 types, each
// upgrade again built by the elf. The digits of a type spell its path through the
// tree: 1, then 11 to 13, then 111 to 133, then the final forms 1110 to 1330.
#include <cstdint>
#include <string>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/combat/world.h"
#include "game/units/cgobj.h"

// The price of a type that does not exist.
constexpr int32_t no_tower_price = 99999;

struct tower : cgobj {
  float rect[4] = {};  // click rectangle: left, top, right, bottom
  int32_t wanted_dir = 1;  // toward the target, 0 down, clockwise to 7 down-right
  int32_t dir = 1;         // facing; the row of the eight-row sheets
  ::world* world = nullptr;
  uint32_t target_id = 0;  // 0 when none
  hitdata shot;            // what a hit takes and imposes; its life is unused
  float radius = 0.0f;
  int32_t base_damage = 0;
  int32_t animation = 0;  // shot animation period in ms
  uint8_t active = 1;     // 0 while the elf builds or upgrades it
  float scale = 0.0f;     // effect scale of its shots and emitters
  int32_t light_effect = 0;
  timer fire_timer;
  timer turn_timer;
  timer shot_anim;
  timer star_timer;
  timer effect_timer;
  int32_t type = 0;  // 0: building site
  int32_t next_type = 1;  // what the elf's job on it makes it; equal to type when none
  std::string button_tex[3];  // the upgrade buttons' pictures while it is selected

  // A new building site at `point`, the centre of its cell.
  explicit tower(vec2 point);
  tower(const tower&) = delete;
  tower& operator=(const tower&) = delete;

  // Becomes next_type and takes the values of its row.
  void set_type();
  // next_type for branch k = 1, 2 or 3.
  void choose_upgrade(int32_t k);
  // The logical mouse point lies strictly inside rect.
  bool is_mouse_over() const;

  void update();
  void draw(int pass) override;

 private:
  void turn_toward(vec2 target);
  void run_emitters(vec2 target);
  void fire(vec2 target, float ez);
};

// The type branch k leads to from `type`; `type` itself where no upgrade leads.
int32_t upgrade_type(int32_t type, int32_t k);
// The money of the row with that id; no_tower_price when no row has it.
int32_t tower_type_price(int32_t id);
// The price of the upgrade of `type` by branch k (type 0: the basic tower);
// no_tower_price when that type does not exist or `type` has no upgrade.
int32_t upgrade_price(int32_t type, int32_t k);
// Index in tower_types of the row of the selected tower's upgrade by branch k;
// tower_type_count when there is none.
int32_t selected_tower_row(int32_t k);
// ceil(price x step) in single precision, held inside the int range.
int32_t raised_tower_price(int32_t price, float step);
// The texture of a type's picture: its digits joined by "_" ("1_2_3"), "1_0"
// for the basic tower and the level-3 name with "_u" for a final form.
std::string tower_picture(int32_t type);
