/*
 * Checks find_path on maps small enough to work the route out by hand. A search floods distances
 * out from the start, then walks back from the target towards the lowest distance, so a route
 * leaves out the start and ends at the target. Straight mode counts 1 a step and settles ties by
 * direction; cost mode adds up cell costs and settles ties with rand(), so tests seed it where the
 * draw matters. An empty path and a path holding the start alone are different outcomes. Searches
 * use the global grid, so a grid_scope must be alive while they run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/map/path_finding.h"
#include "game/game_fixtures.h"

using game_fixtures::grid_scope;

namespace {

// A vector can be compared with a braced list of cells and is printed by the test library on a
// mismatch.
std::vector<cell_xy> cells_of(const path& p) { return std::vector<cell_xy>(p.begin(), p.end()); }

// Each step a king move onto a free cell, ending at the target.
void expect_walkable_route(const map_grid& g, cell_xy from, cell_xy to, const path& p) {
  // A fatal failure in a helper returns from the helper only; the calling test goes on.
  ASSERT_FALSE(p.empty());
  cell_xy prev = from;
  for (cell_xy c : p) {
    EXPECT_LE(std::abs(c.x - prev.x), 1);
    EXPECT_LE(std::abs(c.y - prev.y), 1);
    // Since prev begins as the start cell, this also proves that the route does not repeat the
    // start.
    EXPECT_FALSE(c == prev);
    EXPECT_TRUE(g.is_free_cell(c.x, c.y)) << c.x << "," << c.y;
    prev = c;
  }
  EXPECT_EQ(p.back(), to);
}

TEST(FindPath, FromEqualsToGivesThatCell) {
  grid_scope s;
  s.open_field();
  path p;
  for (bool straight : {true, false}) {
    find_path({5, 5}, {5, 5}, straight, p);
    EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{5, 5}})) << straight;
  }
}

TEST(FindPath, ReplacesWhatThePathHeld) {
  grid_scope s;
  s.open_field();
  path p;
  p.push_back({30, 30});
  p.push_back({31, 31});
  find_path({5, 5}, {6, 6}, true, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{6, 6}}));
}

TEST(FindPath, UnreachableTargetOrBlockedStartGivesTheStartAlone) {
  grid_scope s;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) s.walkable(x, y);
  for (int x = 20; x < 25; ++x)
    for (int y = 20; y < 25; ++y) s.walkable(x, y);
  path p;
  for (bool straight : {true, false}) {
    // The two fields are 10 cells apart, so no distance near the target drops below 9999. The walk
    // wanders in the target's field until the route passes 1000 cells, then gives up with the
    // start alone.
    find_path({2, 2}, {22, 22}, straight, p);
    EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{2, 2}})) << straight;
  }
  // A start cell that is not free: the walk never meets it.
  s.g.cells[5][5].flags_ |= cell_tower;
  find_path({5, 5}, {8, 8}, false, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{5, 5}}));
}

TEST(FindPath, NoFreeCellAroundTheTargetGivesNothing) {
  grid_scope s;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) s.walkable(x, y);
  path p;
  p.push_back({1, 1});
  // With no free cell in the target's 3 x 3 block the walk cannot take its first step, so the path
  // is emptied instead of holding the start.
  find_path({2, 2}, {30, 30}, true, p);
  EXPECT_TRUE(p.empty());
  // Towers on the target and all round it.
  for (int x = 6; x <= 8; ++x)
    for (int y = 6; y <= 8; ++y) s.g.cells[x][y].flags_ |= cell_tower;
  find_path({2, 2}, {7, 7}, false, p);
  EXPECT_TRUE(p.empty());
}

TEST(FindPath, StraightModeDiagonalAndKnightOffset) {
  grid_scope s;
  s.open_field();
  path p;
  find_path({10, 10}, {13, 13}, true, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{11, 11}, {12, 12}, {13, 13}}));
  find_path({10, 10}, {13, 11}, true, p);
  // The walk goes from (13, 11) back towards (10, 10), direction (-0.95, -0.32). A plain step left
  // scores 0.95 against 0.89 for the diagonal, so the diagonal is left for the step next to the
  // start. Swapping the ends therefore does not give the same cells reversed.
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{11, 11}, {12, 11}, {13, 11}}));
  find_path({13, 11}, {10, 10}, true, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{12, 10}, {11, 10}, {10, 10}}));
}

TEST(FindPath, StraightModeTieGoesToTheLastBestAlignedCell) {
  grid_scope s;
  s.open_field();
  // With the direct cell blocked, (11, 9) and (11, 11) both score 0.71; a later cell replaces an
  // equal one, so the higher y wins.
  s.g.cells[11][10].flags_ |= cell_tower;
  path p;
  find_path({10, 10}, {12, 10}, true, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{11, 11}, {12, 10}}));
}

TEST(FindPath, StraightModeTakesTheFirstNearCellWhenAllPointAway) {
  grid_scope s;
  // A loop that reaches the target from its far side. There (13, 10) and (13, 11) are equally
  // near, but score -1 and -0.71 against the direction to the start. The best score begins at 0,
  // so neither is taken on merit and the first in scan order, (13, 10), stays.
  s.walkable({{10, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 13}, {14, 13}, {15, 12}, {15, 11}, {14, 10},
              {14, 11}, {13, 10}, {13, 11}, {12, 10}});
  path p;
  find_path({10, 10}, {12, 10}, true, p);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{10, 11}, {11, 12}, {12, 13}, {13, 13}, {14, 13}, {15, 12},
                                                {14, 11}, {13, 10}, {12, 10}}));
}

// The flood is first-in first-out and closes a cell when it leaves the queue,
// so a cheap route that arrives after a cell was closed does not lower it.
TEST(FindPath, FloodClosesCellsInQueueOrder) {
  grid_scope s;
  s.walkable({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 3}, {2, 2}, {3, 1}});
  s.g.cells[1][0].cost = 100.0f;
  path p;
  std::srand(1);
  find_path({0, 0}, {2, 0}, false, p);
  // The costly cell (1, 0) leaves the queue before the long way round gets far, so (2, 0) is
  // closed at 101 and (3, 1) at 102. The cheap route reaches (2, 2) at 4 and could have made them
  // 6 and 5, but both are closed by then.
  EXPECT_FLOAT_EQ(s.g.cells[2][0].distance, 101.0f);
  EXPECT_FLOAT_EQ(s.g.cells[3][1].distance, 102.0f);
  EXPECT_FLOAT_EQ(s.g.cells[2][2].distance, 4.0f);
  EXPECT_FLOAT_EQ(s.g.cells[5][5].distance, 9999.0f);
  EXPECT_EQ(cells_of(p), (std::vector<cell_xy>{{1, 0}, {2, 0}}));
}

// Two cells whose distances differ by less than 0.002 are equally good; the
// cost mode picks between them with rand() % 2.
TEST(FindPath, CostModeChoosesAtRandomAmongNearCells) {
  struct variant {
    float second_cost;
    bool both_near;
  };
  for (variant v : {variant{1.001f, true}, variant{1.003f, false}}) {
    grid_scope s;
    s.walkable({{0, 0}, {1, 0}, {1, 1}, {2, 0}});
    s.g.cells[1][1].cost = v.second_cost;
    std::set<int> seen;
    path p;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      std::srand(seed);
      // The walk's first draw picks the cell before the target, so the same seed predicts it: 0 is
      // (1, 0), first in scan order, and 1 is (1, 1).
      int pick = std::rand() % 2;
      std::srand(seed);
      find_path({0, 0}, {2, 0}, false, p);
      ASSERT_EQ(p.size(), 2u);
      EXPECT_EQ(p.back(), (cell_xy{2, 0}));
      int got = p.front() == cell_xy{1, 0} ? 0 : 1;
      if (v.both_near) {
        EXPECT_EQ(got, pick) << seed;
      }
      seen.insert(got);
    }
    EXPECT_EQ(seen.size(), v.both_near ? 2u : 1u) << v.second_cost;
    if (!v.both_near) {
      EXPECT_EQ(*seen.begin(), 0);
    }
  }
}

TEST(FindPath, CostModeDetoursAroundATower) {
  grid_scope s;
  s.open_field();
  s.g.add_tower_at(s.centre(20, 20));
  path p;
  for (unsigned seed : {1u, 2u, 3u}) {
    std::srand(seed);
    find_path({5, 20}, {35, 20}, false, p);
    expect_walkable_route(s.g, {5, 20}, {35, 20}, p);
    for (cell_xy c : p) {
      int dx = std::abs(c.x - 20), dy = std::abs(c.y - 20);
      // Cells within three of the tower cost at least 1 + 100 / 9, about 12, while a detour adds
      // only a few cheap steps.
      EXPECT_GT(dx * dx + dy * dy, 9) << "passes " << c.x << "," << c.y;
    }
  }
  // In the straight mode the tower's cost plays no part: the elf walks the line.
  find_path({5, 21}, {35, 21}, true, p);
  expect_walkable_route(s.g, {5, 21}, {35, 21}, p);
  EXPECT_EQ(p.size(), 30u);
  for (cell_xy c : p) EXPECT_EQ(c.y, 21);
}

TEST(FindPath, CostModeOnAnOpenFieldTakesAShortestRoute) {
  grid_scope s;
  s.open_field();
  path p;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::srand(seed);
    find_path({3, 4}, {30, 12}, false, p);
    expect_walkable_route(s.g, {3, 4}, {30, 12}, p);
    // A king needs the larger of the two offsets, 27 and 8. Ties may change the cells but not the
    // length.
    EXPECT_EQ(p.size(), 27u);
  }
}

TEST(FindPath, WithoutAGridOrWithACellOffTheGridGivesNothing) {
  path p;
  p.push_back({1, 1});
  // No grid_scope exists yet in this test, so the global grid is null here.
  find_path({1, 1}, {2, 2}, false, p);
  EXPECT_TRUE(p.empty());

  grid_scope s;
  s.open_field();
  // The extreme values would overflow if a neighbour's coordinate were computed before the range
  // check.
  const cell_xy off[] = {{40, 5}, {-1, 0}, {5, 40}, {INT32_MIN, INT32_MAX}};
  for (cell_xy c : off) {
    p.push_back({1, 1});
    find_path({1, 1}, c, false, p);
    EXPECT_TRUE(p.empty()) << c.x << "," << c.y;
    p.push_back({1, 1});
    find_path(c, {1, 1}, true, p);
    EXPECT_TRUE(p.empty()) << c.x << "," << c.y;
  }
}

TEST(PathList, PopsFromTheFront) {
  path p;
  p.push_back({1, 2});
  p.push_back({3, 4});
  EXPECT_EQ(p.front(), (cell_xy{1, 2}));
  p.pop_front();
  EXPECT_EQ(p.size(), 1u);
  EXPECT_EQ(p.front(), (cell_xy{3, 4}));
  p.pop_front();
  EXPECT_TRUE(p.empty());
  // Popping an empty path does nothing, and the path can still be filled afterwards.
  p.pop_front();
  EXPECT_TRUE(p.empty());
  p.push_back({5, 6});
  EXPECT_EQ(p.front(), (cell_xy{5, 6}));
}

}  // namespace
