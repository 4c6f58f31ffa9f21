// Path search on a full map with 30 towers, corner region to corner region,
// against a plain breadth-first distance field over the same grid.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"

namespace {

constexpr cell_xy from_cell{1, 2};
constexpr cell_xy to_cell{38, 37};

map_grid& tower_map() {
  // Built once, on the first call, then shared by both benchmarks.
  static map_grid g = [] {
    map_grid m;
    m.origin_x = 1.025f;
    m.origin_y = -0.73f;
    m.cell_size = 0.095f;
    for (auto& column : m.cells)
      for (auto& c : column) c.flags_ = cell_walkable | cell_listed;
    // The global grid points at the local m only while the towers go in; it is cleared before m's
    // scope ends and set to the static map below.
    grid = &m;
    // Columns 5, 11 up to 35 and rows 5, 12 up to 33 give 6 x 5 = 30 towers.
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 5; ++j) m.add_tower_at(m.cell_centre(5 + 6 * i, 5 + 7 * j));
    grid = nullptr;
    return m;
  }();
  grid = &g;
  return g;
}

void BM_find_path_cost_mode(benchmark::State& state) {
  tower_map();
  path route;
  std::srand(1);
  find_path(from_cell, to_cell, false, route);  // the first call sizes the route
  // Counted over 100 calls outside the timed loop, so the benchmark library's own allocations stay
  // out of the average.
  long before = allocations_so_far();
  for (int i = 0; i < 100; ++i) find_path(from_cell, to_cell, false, route);
  state.counters["allocs_per_call"] = static_cast<double>(allocations_so_far() - before) / 100.0;
  for (auto _ : state) {
    find_path(from_cell, to_cell, false, route);
    benchmark::DoNotOptimize(route.size());
  }
  state.counters["route_cells"] = static_cast<double>(route.size());
}
BENCHMARK(BM_find_path_cost_mode)->Repetitions(9)->ReportAggregatesOnly(true);

// The reference: unit steps over the free cells, 8 neighbours, nothing else.
void BM_plain_bfs_distance_field(benchmark::State& state) {
  const map_grid& g = tower_map();
  static int distance[grid_size][grid_size];
  // A cell gets its distance before it is queued, so it enters at most once and this size cannot
  // overflow.
  static cell_xy queue[grid_size * grid_size];
  for (auto _ : state) {
    for (auto& column : distance)
      for (int& d : column) d = -1;
    int head = 0, tail = 0;
    distance[from_cell.x][from_cell.y] = 0;
    queue[tail++] = from_cell;
    // Runs until the queue is empty, not stopping at to_cell, so the whole reachable field is
    // timed.
    while (head < tail) {
      cell_xy c = queue[head++];
      for (int x = c.x - 1; x <= c.x + 1; ++x) {
        if (x < 0 || x >= grid_size) continue;
        for (int y = c.y - 1; y <= c.y + 1; ++y) {
          if (y < 0 || y >= grid_size) continue;
          // A distance of 0 or more means already reached, which also skips c itself. From {1, 2},
          // the diagonal neighbour {2, 3} gets 1 if free.
          if (distance[x][y] >= 0 || !g.cells[x][y].free()) continue;
          distance[x][y] = distance[c.x][c.y] + 1;
          queue[tail++] = {x, y};
        }
      }
    }
    benchmark::DoNotOptimize(distance[to_cell.x][to_cell.y]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_plain_bfs_distance_field)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
