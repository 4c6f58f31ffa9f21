/*
 * Checks map_grid against numbers worked out by hand: the conversion between points and cells, the
 * mark bit, the building rules, the cost a tower spreads and the reading of map files. Tests of
 * geometry and flags hold a grid_scope, which starts with no walkable ground and installs its grid
 * globally until it ends. They name points through centre(), so they rely on the round trip that
 * the first test proves. The load tests use a bare map_grid in a working_folder, because load()
 * opens a relative path; it also fills ground_cells and ground_cell_count, which are global and
 * outlast a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/map/map_grid.h"
#include "game/game_fixtures.h"

using game_fixtures::grid_scope;
using game_fixtures::working_folder;

namespace {

// Walks the whole grid, as the other tests turn cells into points and trust the grid to find the
// same cell again.
TEST(MapGridTransforms, EveryCellCentreMapsBackToItsCell) {
  grid_scope s;
  for (int x = 0; x < grid_size; ++x)
    for (int y = 0; y < grid_size; ++y) {
      cell_xy c = s.g.cell_from_point(s.g.cell_centre(x, y));
      ASSERT_EQ(c.x, x) << "cell " << x << "," << y;
      ASSERT_EQ(c.y, y) << "cell " << x << "," << y;
    }
}

TEST(MapGridTransforms, MatchGeometryExample) {
  grid_scope s;
  vec2 c = s.g.cell_centre(20, 10);
  EXPECT_NEAR(c.x, 1.5f, 1e-5f);
  EXPECT_NEAR(c.y, 0.39955f, 1e-5f);
  // This y is 0.00045 away from the centre computed above, so the lookup is also tried on a point
  // that is not an exact centre.
  cell_xy k = s.g.cell_from_point({1.5f, 0.4f});
  EXPECT_EQ(k.x, 20);
  EXPECT_EQ(k.y, 10);
}

TEST(MapGridTransforms, PointsOffTheMapYieldBorderCells) {
  grid_scope s;
  // The last two points are the hard ones: converting 1e30 or NaN to an int is undefined in C++,
  // and NaN fails every ordered comparison, so clamping after the conversion would not be enough.
  const vec2 points[] = {{-5.0f, -5.0f}, {0.0f, 0.0f},    {1.025f, -3.0f}, {9.0f, 9.0f},
                         {-9.0f, 9.0f},  {9.0f, -9.0f},   {1e30f, -1e30f},
                         {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
  for (const vec2& p : points) {
    cell_xy c = s.g.cell_from_point(p);
    EXPECT_TRUE(c.x >= 0 && c.x < grid_size && c.y >= 0 && c.y < grid_size) << p.x << "," << p.y;
  }
  // The top corner of the diamond is the origin: above it, cell (0, 0).
  cell_xy top = s.g.cell_from_point({1.025f, -0.9f});
  EXPECT_EQ(top.x, 0);
  EXPECT_EQ(top.y, 0);
}

TEST(MapGridMarks, MarkAndUnmarkTouchOnlyTheCellUnderThePoint) {
  grid_scope s;
  s.open_field();
  s.g.mark_at(s.centre(5, 6));
  s.g.mark_at(s.centre(7, 7));
  // 3 is walkable plus listed and 4 is the mark: marking adds a bit, and unmarking must give back
  // exactly the ground bits.
  EXPECT_EQ(s.g.cells[5][6].flags(), 3 | 4);
  EXPECT_EQ(s.g.cells[5][7].flags(), 3);
  s.g.unmark_at(s.centre(5, 6));
  EXPECT_EQ(s.g.cells[5][6].flags(), 3);
  s.g.clear_marks();
  EXPECT_EQ(s.g.cells[7][7].flags(), 3);
}

TEST(MapGridBuild, NeedsGroundAllRoundAndNoTowerOrWalkerNearby) {
  grid_scope s;
  s.open_field();
  EXPECT_TRUE(s.g.can_build_at(s.centre(10, 10).x, s.centre(10, 10).y));

  // Border: the 3 x 3 block would leave the grid.
  for (cell_xy c : {cell_xy{0, 10}, cell_xy{39, 10}, cell_xy{10, 0}, cell_xy{10, 39}, cell_xy{0, 0}})
    EXPECT_FALSE(s.g.can_build_at(s.centre(c.x, c.y).x, s.centre(c.x, c.y).y)) << c.x << "," << c.y;
  // The closest buildable cell to the corner: its block spans 0 to 2 on both axes and just fits.
  EXPECT_TRUE(s.g.can_build_at(s.centre(1, 1).x, s.centre(1, 1).y));

  // A mark on or next to the cell; two cells away it does not matter.
  s.g.mark_at(s.centre(11, 11));
  EXPECT_FALSE(s.g.can_build_at(s.centre(10, 10).x, s.centre(10, 10).y));
  EXPECT_FALSE(s.g.can_build_at(s.centre(11, 11).x, s.centre(11, 11).y));
  // The block round (13, 13) covers 12 to 14 and so misses the mark at (11, 11).
  EXPECT_TRUE(s.g.can_build_at(s.centre(13, 13).x, s.centre(13, 13).y));
  s.g.clear_marks();

  // A tower next to it, or on it.
  s.g.add_tower_at(s.centre(20, 21));
  EXPECT_FALSE(s.g.can_build_at(s.centre(20, 20).x, s.centre(20, 20).y));
  EXPECT_FALSE(s.g.can_build_at(s.centre(20, 21).x, s.centre(20, 21).y));
  EXPECT_TRUE(s.g.can_build_at(s.centre(20, 23).x, s.centre(20, 23).y));

  // A hole in the ground next to it.
  s.g.cells[30][31].flags_ = 0;
  // (30, 30) is still ground itself; one missing neighbour is enough to refuse it.
  EXPECT_FALSE(s.g.can_build_at(s.centre(30, 30).x, s.centre(30, 30).y));
}

TEST(MapGridBuild, FreeCellTest) {
  grid_scope s;
  s.walkable(3, 3);
  s.walkable(4, 4);
  // The ground bits stay set, so the refusal below comes from the tower bit alone.
  s.g.cells[4][4].flags_ |= cell_tower;
  EXPECT_TRUE(s.g.is_free_cell(3, 3));
  EXPECT_FALSE(s.g.is_free_cell(4, 4));
  EXPECT_FALSE(s.g.is_free_cell(5, 5));
  EXPECT_FALSE(s.g.is_free_cell(-1, 3));
  EXPECT_FALSE(s.g.is_free_cell(3, 40));
}

TEST(MapGridTowers, InfluenceSums) {
  grid_scope s;
  s.open_field();
  s.g.add_tower_at(s.centre(20, 20));
  EXPECT_EQ(s.g.cells[20][20].flags() & cell_tower, cell_tower);
  struct expect {
    int x, y;
    float cost;
  };
  // A cell gains 100 divided by its squared distance to the tower, on top of the base cost 1: (22,
  // 21) is 2 and 1 away, so 1 + 100 / 5 = 21. The reach is a square of 8 cells each way, not a
  // circle: (28, 28) at squared distance 128 still gains, while (29, 20) at 81 gets nothing.
  const expect cases[] = {
      {21, 20, 101.0f},        {20, 19, 101.0f},       {21, 21, 51.0f},        {22, 20, 26.0f},
      {22, 21, 21.0f},         {22, 22, 13.5f},        {28, 20, 1.0f + 100.0f / 64.0f},
      {28, 28, 1.0f + 100.0f / 128.0f},                {29, 20, 1.0f},         {20, 29, 1.0f},
      {12, 12, 1.0f + 100.0f / 128.0f},                {11, 20, 1.0f},
  };
  for (const expect& e : cases) EXPECT_FLOAT_EQ(s.g.cells[e.x][e.y].cost, e.cost) << e.x << "," << e.y;

  // A second tower's influence adds to the first.
  s.g.add_tower_at(s.centre(22, 20));
  EXPECT_FLOAT_EQ(s.g.cells[21][20].cost, 201.0f);
  // Three cells from the first tower and one from the second: 100 / 9 plus 100.
  EXPECT_FLOAT_EQ(s.g.cells[23][20].cost, 1.0f + 100.0f / 9.0f + 100.0f);
}

TEST(MapGridTowers, InfluenceSkipsEmptyCellsAndTheGridEdge) {
  grid_scope s;
  s.walkable(1, 0);
  s.g.cells[2][0].flags_ = cell_marked;  // any flag counts
  s.g.add_tower_at(s.centre(0, 0));
  EXPECT_FLOAT_EQ(s.g.cells[1][0].cost, 101.0f);
  EXPECT_FLOAT_EQ(s.g.cells[2][0].cost, 26.0f);
  EXPECT_FLOAT_EQ(s.g.cells[1][1].cost, 1.0f);  // flags 0
  // The tower bit is set even on a border cell without ground, which can_build_at would refuse;
  // add_tower_at does not apply those rules itself.
  EXPECT_EQ(s.g.cells[0][0].flags(), cell_tower);
}

TEST(MapGridLoad, ListedCellsBecomeGround) {
  working_folder w;
  w.write("data/maps/map3.dat", "5\n1 2\n3 4\n3 4\n40 2\n-1 0\n");
  map_grid g;
  g.cells[7][7].flags_ = cell_tower;  // flags of unlisted cells stay
  g.cells[7][7].cost = 55.0f;
  g.load(3);
  EXPECT_EQ(g.map_index, 3);
  EXPECT_FLOAT_EQ(g.origin_x, grid_origin_x);
  EXPECT_FLOAT_EQ(g.cell_size, grid_cell_size);
  // The table keeps all five pairs as read, with the duplicate and the two off the grid; the grid
  // filters them, which leaves two ground cells.
  EXPECT_EQ(ground_cell_count, 5);
  EXPECT_EQ(ground_cells[3], (cell_xy{40, 2}));
  int walkable = 0;
  for (auto& column : g.cells)
    for (auto& c : column) {
      if (c.flags() == 3) ++walkable;
      EXPECT_FLOAT_EQ(c.cost, 1.0f);
    }
  EXPECT_EQ(walkable, 2);
  EXPECT_EQ(g.cells[1][2].flags(), 3);
  EXPECT_EQ(g.cells[3][4].flags(), 3);
  EXPECT_EQ(g.cells[7][7].flags(), cell_tower);
}

TEST(MapGridLoad, MissingOrDamagedFileLeavesNoGround) {
  working_folder w;
  w.write("data/maps/map1.dat", "zebra\n");
  w.write("data/maps/map2.dat", "4\n1 1\n2 2\n3");  // short: two whole pairs
  for (int n : {0, 1}) {
    // A leftover count, so that a load which gave up without resetting it would be noticed.
    ground_cell_count = 77;
    map_grid g;
    g.load(n);
    EXPECT_EQ(ground_cell_count, 0) << n;
    for (auto& column : g.cells)
      for (auto& c : column) ASSERT_EQ(c.flags(), 0);
  }
  ground_cells[2] = {9, 9};  // a stale entry must not become ground
  map_grid g;
  g.load(2);
  EXPECT_EQ(ground_cell_count, 2);
  EXPECT_EQ(g.cells[2][2].flags(), 3);
  EXPECT_EQ(g.cells[9][9].flags(), 0);
}

TEST(MapGridLoad, CountAboveTheTableReadsTheFirst1400Pairs) {
  working_folder w;
  std::string text = "1600\n";
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) text += std::to_string(x) + " " + std::to_string(y) + "\n";
  w.write("data/maps/map0.dat", text);
  map_grid g;
  g.load(0);
  EXPECT_EQ(ground_cell_count, max_ground_cells);
  // Pairs run column by column, so pair i is (i / 40, i % 40): 1399 is (34, 39) and 1400 starts
  // column 35.
  EXPECT_EQ(g.cells[34][39].flags(), 3);  // pair 1399
  EXPECT_EQ(g.cells[35][0].flags(), 0);   // pair 1400
}

}  // namespace
