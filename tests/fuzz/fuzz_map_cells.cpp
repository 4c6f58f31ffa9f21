// A map cell file from the disk, then the grid built from it and path searches
// over that grid between the cells it lists.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/map/map_grid.h"
#include "game/map/path_finding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!f) return 0;
  read_ground_cell_file(f);
  std::fclose(f);
  if (ground_cell_count < 0 || ground_cell_count > max_ground_cells) __builtin_trap();

  auto g = std::make_unique<map_grid>();
  g->origin_x = 1.025f;
  g->origin_y = -0.73f;
  g->cell_size = 0.095f;
  g->apply_ground_cells();
  grid = g.get();
  if (ground_cell_count > 0) {
    cell_xy from = ground_cells[0], to = ground_cells[ground_cell_count - 1];
    if (ground_cell_count > 2) grid->add_tower_at(grid->cell_centre(ground_cells[1].x, ground_cells[1].y));
    path route;
    std::srand(static_cast<unsigned>(size));
    for (bool straight : {false, true}) {
      find_path(from, to, straight, route);
      if (route.size() > 1001) __builtin_trap();
      for (cell_xy c : route)
        if (!map_grid::inside(c.x, c.y)) __builtin_trap();
    }
  }
  grid = nullptr;
  return 0;
}
