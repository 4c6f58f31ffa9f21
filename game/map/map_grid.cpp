/*
 * Holds the battlefield's cells and converts between points and cells. Loading fills the global
 * ground list from a file and turns it into walkable flags; it must come before any conversion,
 * since it sets the origin and cell size. Towers and walkers then change flags by point, through
 * cell_from_point, whose clamping makes its result a valid index.
 */
#include "game/map/map_grid.h"

#include <cmath>
#include <cstdio>

#include "game/balance/gameset.h"
#include "platform/files.h"

map_grid* grid = nullptr;
cell_xy ground_cells[max_ground_cells];
int32_t ground_cell_count = 0;

map_grid::map_grid() {
  for (int32_t x = 0; x < grid_size; ++x)
    for (int32_t y = 0; y < grid_size; ++y) {
      cells[x][y].x = x;
      cells[x][y].y = y;
    }
}

void read_ground_cell_file(std::FILE* file) {
  ground_cell_count = 0;
  if (!file) return;
  int count = 0;
  // The list is already empty here, so an unreadable count leaves it so; a negative one skips the
  // loop with the same result.
  if (std::fscanf(file, "%d\n", &count) != 1) return;
  if (count > max_ground_cells) count = max_ground_cells;
  int read = 0;
  for (; read < count; ++read) {
    int x = 0, y = 0;
    if (std::fscanf(file, "%d %d\n", &x, &y) != 2) break;
    ground_cells[read] = {x, y};
  }
  ground_cell_count = read;
}

namespace {

// The cell coordinate of a transformed value: the ceiling, kept inside the grid.
int32_t clamp_cell(float v) {
  float c = std::ceil(v);
  if (!(c >= 0.0f)) return 0;  // also NaN
  if (c > static_cast<float>(grid_size - 1)) return grid_size - 1;
  return static_cast<int32_t>(c);
}

}  // namespace

void map_grid::load(int32_t map_number) {
  origin_x = grid_origin_x;
  origin_y = grid_origin_y;
  cell_size = grid_cell_size;
  map_index = map_number;

  char name[64];
  std::snprintf(name, sizeof name, "data\\maps\\map%d.dat", map_number);
  std::FILE* f = platform::open_file(name, "rt");
  // Called even when the open failed: a null file empties the list, which would otherwise keep the
  // previous map's cells.
  read_ground_cell_file(f);
  if (f) std::fclose(f);

  apply_ground_cells();
}

void map_grid::apply_ground_cells() {
  for (auto& column : cells)
    for (auto& c : column) c.cost = 1.0f;
  for (int32_t i = 0; i < ground_cell_count; ++i) {
    const cell_xy& g = ground_cells[i];
    // Assigned, not or-ed, so a listed cell also loses its tower and mark.
    if (inside(g.x, g.y)) cells[g.x][g.y].flags_ = cell_walkable | cell_listed;
  }
}

// Undoes cell_centre: the centre of cell (3, 5) gives u near 2.5 and v near 4.5, which round up to
// 3 and 5. A point off the grid lands on an edge cell.
cell_xy map_grid::cell_from_point(const vec2& point) const {
  float dx = (point.x - origin_x) * 2.0f;
  float dy = (point.y - origin_y) * 2.439f;
  float u = (dx + dy) / cell_size * 0.5f;
  float v = (dy - dx) / cell_size * 0.5f;
  return {clamp_cell(u), clamp_cell(v)};
}

vec2 map_grid::cell_centre(int32_t x, int32_t y) const {
  float h = cell_size * 0.5f;
  float a = static_cast<float>(x) * cell_size - h;
  float b = static_cast<float>(y) * cell_size - h;
  return {(a - b) * 0.5f + origin_x, (a + b) * 0.41f + origin_y};
}

void map_grid::clear_marks() {
  for (auto& column : cells)
    for (auto& c : column) c.flags_ &= ~cell_marked;
}

void map_grid::mark_at(const vec2& point) {
  cell_xy c = cell_from_point(point);
  cells[c.x][c.y].flags_ |= cell_marked;
}

// The mark is one bit, not a count, so this also clears what another walker set on the cell.
void map_grid::unmark_at(const vec2& point) {
  cell_xy c = cell_from_point(point);
  cells[c.x][c.y].flags_ &= ~cell_marked;
}

bool map_grid::is_free_cell(int32_t x, int32_t y) const { return inside(x, y) && cells[x][y].free(); }

bool map_grid::can_build_at(float x, float y) const {
  cell_xy c = cell_from_point({x, y});
  if (!is_free_cell(c.x, c.y)) return false;
  // The whole 3 x 3 block must be unmarked, tower-free ground, so an edge cell is refused.
  for (int32_t bx = c.x - 1; bx <= c.x + 1; ++bx)
    for (int32_t by = c.y - 1; by <= c.y + 1; ++by) {
      if (!inside(bx, by)) return false;
      int32_t f = cells[bx][by].flags_;
      if (!(f & cell_walkable) || (f & (cell_marked | cell_tower))) return false;
    }
  return true;
}

void map_grid::add_tower_at(const vec2& point) {
  cell_xy c = cell_from_point(point);
  cells[c.x][c.y].flags_ |= cell_tower;
  for (int32_t dx = -8; dx <= 8; ++dx)
    for (int32_t dy = -8; dy <= 8; ++dy) {
      if (dx == 0 && dy == 0) continue;
      int32_t x = c.x + dx, y = c.y + dy;
      if (!inside(x, y) || cells[x][y].flags_ == 0) continue;
      // The cost falls with squared distance and adds up over towers: 100 beside the tower, 50
      // diagonally, about 0.78 at the far corner.
      cells[x][y].cost += 100.0f / static_cast<float>(dx * dx + dy * dy);
    }
}
