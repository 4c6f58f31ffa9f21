#pragma once
// A map cell coordinate pair; valid cells have both coordinates in 0..39.
#include <cstdint>

struct cell_xy {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const cell_xy&, const cell_xy&) = default;
};
