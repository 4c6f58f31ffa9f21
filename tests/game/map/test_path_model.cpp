// The path search against a plain, cell-by-cell model of the same rules on
// many random maps: the route, every cell's search fields and the random
// numbers drawn must all agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

#include "game/map/path_finding.h"
#include "game/game_fixtures.h"

using game_fixtures::grid_scope;

namespace {

// The model works on its own copy of the grid.
struct model {
  map_grid g;

  bool is_free(int x, int y) const { return map_grid::inside(x, y) && g.cells[x][y].free(); }

  // Block cells of (x, y) in scan order, skipping those off the grid.
  template <class F>
  void each_in_block(int x, int y, F f) {
    for (int bx = x - 1; bx <= x + 1; ++bx)
      for (int by = y - 1; by <= y + 1; ++by)
        if (map_grid::inside(bx, by)) f(g.cells[bx][by]);
  }

  std::vector<cell_xy> find(cell_xy from, cell_xy to, bool straight) {
    for (auto& column : g.cells)
      for (auto& c : column) {
        c.distance = 9999.0f;
        c.closed = 0;
        c.queued = 0;
      }

    std::deque<cell*> queue;
    cell& start = g.cells[from.x][from.y];
    start.distance = 0.0f;
    queue.push_back(&start);
    start.queued = 1;
    while (!queue.empty()) {
      cell* c = queue.front();
      queue.pop_front();
      c->closed = 1;
      std::vector<cell*> collected;
      each_in_block(c->x, c->y, [&](cell& n) {
        if (n.free() && !n.closed) collected.push_back(&n);
      });
      for (cell* n : collected) {
        float step = straight ? 1.0f : n->cost;
        if (c->distance + step < n->distance) n->distance = c->distance + step;
        if (!n->queued) {
          queue.push_back(n);
          n->queued = 1;
        }
      }
    }

    float dx = static_cast<float>(from.x - to.x), dy = static_cast<float>(from.y - to.y);
    float length = std::sqrt(dx * dx + dy * dy);
    if (length != 0.0f) {
      dx /= length;
      dy /= length;
    } else {
      dx = dy = 0.0f;
    }

    std::vector<cell_xy> route;
    float e = 9999.0f;
    cell_xy cur = to;
    for (;;) {
      route.insert(route.begin(), cur);
      std::vector<cell*> candidates;
      each_in_block(cur.x, cur.y, [&](cell& n) {
        if (n.free()) candidates.push_back(&n);
      });
      for (cell* n : candidates) e = std::min(e, n->distance);
      if (candidates.empty()) return {};
      std::vector<cell*> near;
      for (cell* n : candidates)
        if (std::fabs(n->distance - e) < 0.002f) near.push_back(n);
      if (near.empty()) return {};
      if (route.size() > 1000) return {from};
      cell* choice = near[0];
      if (straight) {
        float best = 0.0f;
        for (cell* m : near) {
          float vx = static_cast<float>(m->x - cur.x), vy = static_cast<float>(m->y - cur.y);
          float l = std::sqrt(vx * vx + vy * vy);
          if (l != 0.0f) {
            vx /= l;
            vy /= l;
          }
          float a = vx * dx + vy * dy;
          if (best <= a) {
            choice = m;
            best = a;
          }
        }
      } else {
        choice = near[std::rand() % near.size()];
      }
      cur = {choice->x, choice->y};
      if (cur == from) return route;
    }
  }
};

// A random map: open ground with holes or a sparse maze, towers built through
// the grid's own operation, marks that must not matter, start and target
// anywhere (free or not).
void random_map(std::mt19937& rng, map_grid& g) {
  std::uniform_int_distribution<int> cell_coord(0, grid_size - 1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float hole = std::uniform_real_distribution<float>(0.0f, 0.5f)(rng);
  for (int x = 0; x < grid_size; ++x)
    for (int y = 0; y < grid_size; ++y) {
      g.cells[x][y].cost = 1.0f;
      g.cells[x][y].flags_ = unit(rng) < hole ? 0 : (cell_walkable | cell_listed);
      if (unit(rng) < 0.05f) g.cells[x][y].flags_ |= cell_marked;
    }
  int towers = std::uniform_int_distribution<int>(0, 40)(rng);
  // Some maps without towers have a few costs a hair above 1, so that the walk
  // meets distances just inside and just outside the near band.
  if (unit(rng) < 0.3f) {
    towers = 0;
    const float hairs[] = {0.0015f, 0.0019f, 0.0021f, 0.0025f};
    std::uniform_int_distribution<int> pick(0, 3);
    for (auto& column : g.cells)
      for (auto& c : column)
        if (unit(rng) < 0.05f) c.cost += hairs[pick(rng)];
  }
  for (int t = 0; t < towers; ++t) g.add_tower_at(g.cell_centre(cell_coord(rng), cell_coord(rng)));
}

TEST(FindPathModel, AgreesWithThePlainSearchOnRandomMaps) {
  grid_scope s;
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> cell_coord(0, grid_size - 1);
  model m;
  path route;
  int compared = 0, wandered = 0, reached = 0;
  for (int round = 0; round < 400; ++round) {
    random_map(rng, s.g);
    for (int pair = 0; pair < 4; ++pair) {
      cell_xy from{cell_coord(rng), cell_coord(rng)}, to{cell_coord(rng), cell_coord(rng)};
      if (pair == 3) to = from;
      for (bool straight : {false, true}) {
        m.g = s.g;
        unsigned seed = static_cast<unsigned>(round * 8 + pair * 2 + straight);
        std::srand(seed);
        std::vector<cell_xy> expected = m.find(from, to, straight);
        int expected_next = std::rand();

        std::srand(seed);
        find_path(from, to, straight, route);
        int got_next = std::rand();

        ASSERT_EQ(std::vector<cell_xy>(route.begin(), route.end()), expected)
            << "round " << round << " from " << from.x << "," << from.y << " to " << to.x << "," << to.y
            << (straight ? " straight" : " cost");
        ASSERT_EQ(got_next, expected_next) << "random numbers drawn differ, round " << round;
        for (int x = 0; x < grid_size; ++x)
          for (int y = 0; y < grid_size; ++y) {
            const cell& a = s.g.cells[x][y];
            const cell& b = m.g.cells[x][y];
            ASSERT_EQ(a.distance, b.distance) << x << "," << y << " round " << round;
            ASSERT_EQ(a.closed, b.closed) << x << "," << y;
            ASSERT_EQ(a.queued, b.queued) << x << "," << y;
            ASSERT_EQ(a.flags_, b.flags_) << x << "," << y;
            ASSERT_EQ(a.cost, b.cost) << x << "," << y;
          }
        ++compared;
        if (expected.size() == 1 && expected[0] == from && !(from == to)) ++wandered;
        if (!expected.empty() && expected.back() == to) ++reached;
      }
    }
  }
  // The maps must exercise both the ordinary and the failing ends.
  EXPECT_EQ(compared, 3200);
  EXPECT_GT(reached, 500);
  EXPECT_GT(wandered, 50);
}

}  // namespace
