#include "game/map/path_finding.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/map/map_grid.h"

namespace {

constexpr float unreached = 9999.0f;
constexpr float near_tolerance = 0.002f;
constexpr std::size_t wander_limit = 1000;

// The flood runs on a compact copy of the grid with a blocked border, so that
// its neighbour scan needs no bounds tests and stays in the first-level cache;
// the cells get their search fields back when it is done.
constexpr int padded = grid_size + 2;
enum : uint8_t { state_free = 1, state_queued = 2, state_closed = 4 };

struct flood_scratch {
  float distance[padded * padded];
  float step[padded * padded];
  uint8_t state[padded * padded];  // the border stays 0: never free
  int16_t queue[grid_size * grid_size];  // a cell enters at most once
};
flood_scratch scratch;

// Neighbour offsets in scan order: rows x-1, x, x+1; within a row y-1, y, y+1.
constexpr int block_offsets[9] = {-padded - 1, -padded, -padded + 1, -1, 0, 1, padded - 1, padded, padded + 1};

int padded_index(int32_t x, int32_t y) { return (x + 1) * padded + (y + 1); }
cell_xy cell_of(int i) { return {i / padded - 1, i % padded - 1}; }

// The compact copy of what the search reads: step cost and free or not.
void prepare(const map_grid& g, bool straight) {
  for (int32_t x = 0; x < grid_size; ++x) {
    int i = padded_index(x, 0);
    const cell* column = g.cells[x];
    for (int32_t y = 0; y < grid_size; ++y, ++i) {
      scratch.distance[i] = unreached;
      scratch.step[i] = straight ? 1.0f : column[y].cost;
      scratch.state[i] = column[y].free() ? state_free : 0;
    }
  }
}

// Every cell gets the search fields of this search.
void write_back(map_grid& g) {
  for (int32_t x = 0; x < grid_size; ++x) {
    int i = padded_index(x, 0);
    cell* column = g.cells[x];
    for (int32_t y = 0; y < grid_size; ++y, ++i) {
      column[y].distance = scratch.distance[i];
      column[y].closed = (scratch.state[i] & state_closed) ? 1 : 0;
      column[y].queued = (scratch.state[i] & state_queued) ? 1 : 0;
    }
  }
}

// First-in first-out flood from the start, which enters the queue whether or
// not it is free. A cell's distance may still fall while it waits in the
// queue; it is final once the cell is closed.
void flood(cell_xy from) {
  float* distance = scratch.distance;
  const float* step = scratch.step;
  uint8_t* state = scratch.state;
  int16_t* queue = scratch.queue;
  int head = 0, tail = 0;
  int start = padded_index(from.x, from.y);
  distance[start] = 0.0f;
  state[start] |= state_queued;
  queue[tail++] = static_cast<int16_t>(start);
  while (head < tail) {
    int i = queue[head++];
    state[i] |= state_closed;
    const float here = distance[i];
    for (int offset : block_offsets) {
      int n = i + offset;
      if ((state[n] & (state_free | state_closed)) != state_free) continue;
      float reached = here + step[n];
      distance[n] = reached < distance[n] ? reached : distance[n];  // no branch to mispredict
      if (!(state[n] & state_queued)) {
        state[n] |= state_queued;
        queue[tail++] = static_cast<int16_t>(n);
      }
    }
  }
}

// The near cell best aligned with the direction back to the start; the last of
// equal alignments wins, the first near cell when all point away.
int straightest(const int* near, int count, cell_xy cur, float dx, float dy) {
  float best = 0.0f;
  int choice = near[0];
  for (int k = 0; k < count; ++k) {
    cell_xy m = cell_of(near[k]);
    float vx = static_cast<float>(m.x - cur.x);
    float vy = static_cast<float>(m.y - cur.y);
    float length = std::sqrt(vx * vx + vy * vy);
    if (length != 0.0f) {
      vx /= length;
      vy /= length;
    }
    float alignment = vx * dx + vy * dy;
    if (best <= alignment) {
      choice = near[k];
      best = alignment;
    }
  }
  return choice;
}

// Walks downhill from the target to the start over the flood's distances. The
// route is collected target first and turned round at the end, which gives the
// same cells as putting each one at the front.
void walk_back(cell_xy from, cell_xy to, bool straight, path& route) {
  float dx = static_cast<float>(from.x - to.x);
  float dy = static_cast<float>(from.y - to.y);
  float length = std::sqrt(dx * dx + dy * dy);
  if (length != 0.0f) {
    dx /= length;
    dy /= length;
  } else {
    dx = dy = 0.0f;
  }

  const float* distance = scratch.distance;
  const uint8_t* state = scratch.state;
  const int start = padded_index(from.x, from.y);
  route.clear();
  float lowest = unreached;  // carried from step to step; only ever falls
  int cur = padded_index(to.x, to.y);
  for (;;) {
    route.push_back(cell_of(cur));

    int candidates[9];
    int candidate_count = 0;
    for (int offset : block_offsets) {
      int n = cur + offset;
      if (!(state[n] & state_free)) continue;
      candidates[candidate_count++] = n;
      if (distance[n] < lowest) lowest = distance[n];
    }
    if (candidate_count == 0) {
      route.clear();
      return;
    }

    int near[9];
    int near_count = 0;
    for (int k = 0; k < candidate_count; ++k)
      if (std::fabs(distance[candidates[k]] - lowest) < near_tolerance) near[near_count++] = candidates[k];
    if (near_count == 0) {
      route.clear();
      return;
    }

    if (route.size() > wander_limit) {
      route.clear();
      route.push_back(from);
      return;
    }

    cur = straight ? straightest(near, near_count, cell_of(cur), dx, dy) : near[std::rand() % near_count];
    if (cur == start) {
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
  prepare(*grid, straight);
  flood(from);
  write_back(*grid);
  walk_back(from, to, straight, route);
}
