#pragma once
// Pickups: a present dropped by a monster, or a bonus a killed monster left.
// The player marks one (at most three at a time), the elf fetches it and carries
// it home, where it counts. A bonus nobody marks runs out; a present stays.
//
// Stages by flags: waiting (none), run out (hidden only), marked (picked), on
// its way (picked, queued), carried (picked, queued, hidden).
#include <cstdint>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/map/cell_xy.h"
#include "game/units/cgobj.h"

constexpr int32_t present_type = 100;

struct click : cgobj {
  cell_xy cell;        // the cell a dropped present lies in; (0, 0) on a bonus
  timer lifetime;      // a bonus runs out at 0.99 of it
  timer anim;          // frame clock of its sheet
  int32_t type = 0;    // bonus_kind 0 to 4, or present_type
  uint8_t picked = 0;  // marked by the player: it holds a slot of picked_types
  uint8_t queued = 0;  // a fetch job was queued for it
  uint8_t hidden = 0;  // gone from the ground: run out, or taken by the elf
  uint8_t present = 0;

  // At the centre of the cell under `point`; a bonus of a kind the map and the
  // wave allow, or a present.
  click(vec2 point, bool is_present);

  // Each frame: a bonus may run out, and the player may mark it unless
  // `may_pick` is false (something covers the map).
  void pick_up(bool may_pick = true);
  void hide() { hidden = 1; }
  void set_queued() { queued = 1; }
  bool is_queued() const { return picked && queued; }
  bool is_hidden_unpicked() const { return hidden && !picked; }
  bool is_waiting_for_elf() const { return picked && !queued && !hidden; }

  void draw(int pass) override;
};

// Index in click_list of the nearest present not both picked and queued (iso
// distance; the first wins ties); -1 when there is none.
int32_t nearest_present(vec2 point);

// Delivery at home: a present goes back to the pile, a bonus gives a charge of
// its kind, or money.
void collect_bonus(click& c);
