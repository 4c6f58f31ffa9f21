#pragma once
// The five bonus records, indexed by bonus_kind, and the storm kill period.
#include <cstdint>

#include "engine/timer.h"

enum bonus_kind : int32_t {
  bonus_tower_up = 0,
  bonus_monster_slow = 1,
  bonus_snow_storm = 2,
  bonus_money_up = 3,
  bonus_present = 4,
};

struct bonus {
  int32_t kind = 0;
  int32_t charges = 0;
  timer active_timer{0, 0, 0, 0};
  timer flash_timer{1200, 0, 0, 0};
  timer storm_tick_timer{10, 0, 0, 0};
  uint8_t active = 0;

  // Defined with the bonus rules.
  void activate();
  void update();
};

extern bonus bonuses[5];
extern timer storm_kill_timer;  // duration from "bonus_storm_kill_pause"
