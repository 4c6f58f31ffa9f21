#pragma once
// The 40 x 40 isometric battlefield: walkable ground, tower cells, the marks of
// walkers, and the walking cost that towers raise around them.
#include <cstdint>
#include <cstdio>

#include "engine/vec2.h"
#include "game/map/cell_xy.h"

constexpr int32_t grid_size = 40;
constexpr int32_t max_ground_cells = 1400;

enum cell_flag : int32_t {
  cell_walkable = 1,
  cell_listed = 2,  // set together with walkable; never tested
  cell_marked = 4,  // a monster or the elf stands here this frame
  cell_tower = 8,
};

struct cell {
  float cost = 1.0f;
  int32_t flags_ = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint8_t closed = 0;  // search scratch: neighbours relaxed
  uint8_t queued = 0;  // search scratch: has entered the queue
  float distance = 0.0f;  // search scratch: cost from the search's start

  int32_t flags() const { return flags_; }
  bool free() const { return (flags_ & (cell_walkable | cell_tower)) == cell_walkable; }
};

struct map_grid {
  cell cells[grid_size][grid_size];  // [x][y]
  float origin_x = 0.0f;
  float origin_y = 0.0f;
  float cell_size = 0.0f;
  int32_t map_index = 0;

  map_grid();

  void load(int32_t map_number);
  // Every cost back to 1; the cells of ground_cells become walkable ground.
  void apply_ground_cells();

  cell_xy cell_from_point(const vec2& point) const;
  vec2 cell_centre(int32_t x, int32_t y) const;

  void clear_marks();
  void mark_at(const vec2& point);
  void unmark_at(const vec2& point);

  bool is_free_cell(int32_t x, int32_t y) const;
  bool can_build_at(float x, float y) const;
  void add_tower_at(const vec2& point);

  static bool inside(int32_t x, int32_t y) { return x >= 0 && x < grid_size && y >= 0 && y < grid_size; }
};

// The grid of the running match; null outside a match.
extern map_grid* grid;

// The cells listed by the last map cell file read.
extern cell_xy ground_cells[max_ground_cells];
extern int32_t ground_cell_count;

// A map cell file (a count, then that many "x y" pairs) into ground_cells. No
// file lists no cell; a count above the table reads what fits; a short file
// lists the pairs it holds, so no stale entry becomes ground.
void read_ground_cell_file(std::FILE* file);
