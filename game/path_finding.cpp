#include "game/path_finding.h"

#include <cmath>
#include <cstdlib>

#include "game/map_grid.h"

namespace {

constexpr float unreached = 9999.0f;
constexpr float near_tolerance = 0.002f;
constexpr std::size_t wander_limit = 1000;

// A cell enters the flood at most once, so one grid's worth of slots is enough.
cell* flood_queue[grid_size * grid_size];

void reset_search(map_grid& g) {
  for (auto& column : g.cells)
    for (auto& c : column) {
      c.distance = unreached;
      c.closed = 0;
      c.queued = 0;
    }
}

// First-in first-out flood from the start. A cell's distance may still fall
// while it waits in the queue; it is final once the cell is closed.
void flood(map_grid& g, cell_xy from, bool straight) {
  int head = 0, tail = 0;
  cell& start = g.cells[from.x][from.y];
  start.distance = 0.0f;
  start.queued = 1;
  flood_queue[tail++] = &start;
  while (head < tail) {
    cell& c = *flood_queue[head++];
    c.closed = 1;
    for (int32_t x = c.x - 1; x <= c.x + 1; ++x) {
      if (x < 0 || x >= grid_size) continue;
      for (int32_t y = c.y - 1; y <= c.y + 1; ++y) {
        if (y < 0 || y >= grid_size) continue;
        cell& n = g.cells[x][y];
        if (!n.free() || n.closed) continue;
        float reached = c.distance + (straight ? 1.0f : n.cost);
        if (reached < n.distance) n.distance = reached;
        if (!n.queued) {
          n.queued = 1;
          flood_queue[tail++] = &n;
        }
      }
    }
  }
}

// The near cell best aligned with the direction back to the start; the last of
// equal alignments wins, the first near cell when all point away.
cell* straightest(cell* const* near, int count, cell_xy cur, float dx, float dy) {
  float best = 0.0f;
  cell* choice = near[0];
  for (int i = 0; i < count; ++i) {
    float vx = static_cast<float>(near[i]->x - cur.x);
    float vy = static_cast<float>(near[i]->y - cur.y);
    float length = std::sqrt(vx * vx + vy * vy);
    if (length != 0.0f) {
      vx /= length;
      vy /= length;
    }
    float alignment = vx * dx + vy * dy;
    if (best <= alignment) {
      choice = near[i];
      best = alignment;
    }
  }
  return choice;
}

// Walks downhill from the target to the start. The route is collected target
// first and turned round at the end, which gives the same cells as putting each
// one at the front.
void walk_back(map_grid& g, cell_xy from, cell_xy to, bool straight, path& route) {
  float dx = static_cast<float>(from.x - to.x);
  float dy = static_cast<float>(from.y - to.y);
  float length = std::sqrt(dx * dx + dy * dy);
  if (length != 0.0f) {
    dx /= length;
    dy /= length;
  } else {
    dx = dy = 0.0f;
  }

  route.clear();
  float lowest = unreached;  // carried from step to step; only ever falls
  cell_xy cur = to;
  for (;;) {
    route.push_back(cur);

    cell* candidates[9];
    int candidate_count = 0;
    for (int32_t x = cur.x - 1; x <= cur.x + 1; ++x) {
      if (x < 0 || x >= grid_size) continue;
      for (int32_t y = cur.y - 1; y <= cur.y + 1; ++y) {
        if (y < 0 || y >= grid_size) continue;
        cell& c = g.cells[x][y];
        if (!c.free()) continue;
        candidates[candidate_count++] = &c;
        if (c.distance < lowest) lowest = c.distance;
      }
    }
    if (candidate_count == 0) {
      route.clear();
      return;
    }

    cell* near[9];
    int near_count = 0;
    for (int i = 0; i < candidate_count; ++i)
      if (std::fabs(candidates[i]->distance - lowest) < near_tolerance) near[near_count++] = candidates[i];
    if (near_count == 0) {
      route.clear();
      return;
    }

    if (route.size() > wander_limit) {
      route.clear();
      route.push_back(from);
      return;
    }

    cell* choice = straight ? straightest(near, near_count, cur, dx, dy) : near[std::rand() % near_count];
    cur = {choice->x, choice->y};
    if (cur == from) {
      route.reverse();
      return;
    }
  }
}

}  // namespace

void find_path(cell_xy from, cell_xy to, bool straight, path& route) {
  // Map tables come from a file: a cell off the grid is no place to walk to.
  if (!grid || !map_grid::inside(from.x, from.y) || !map_grid::inside(to.x, to.y)) {
    route.clear();
    return;
  }
  reset_search(*grid);
  flood(*grid, from, straight);
  walk_back(*grid, from, to, straight, route);
}
