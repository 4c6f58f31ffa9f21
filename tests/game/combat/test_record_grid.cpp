// The grid of record boxes answers every point exactly as the walk over all
// records does: the same record, or none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/combat/hit_tests.h"
#include "game/combat/world.h"

namespace {

// Compares two ways of finding the first record at a point: the plain walk of first_record_at and
// the same call helped by a record_grid. For each layout expect_same_answers builds a grid, takes
// its points from probes_for and asks both ways under both edge rules. One seeded generator first
// places the crowd's boxes and then feeds each layout's random probes, so a draw added early
// shifts all later points. The second test uses no walk: it builds one grid twice, with the
// records changed in between.
MyEntity record(uint32_t id, float x0, float y0, float x1, float y1) {
  MyEntity e;
  e.id = id;
  e.bbox_min[0] = x0;
  e.bbox_min[1] = y0;
  e.bbox_max[0] = x1;
  e.bbox_max[1] = y1;
  return e;
}

// Points on and about every box's corners and edges, their neighbouring
// floats, the boxes' centres, and random points across and beyond the area.
std::vector<vec2> probes_for(const std::vector<MyEntity>& entities, std::mt19937& rng) {
  std::vector<vec2> points;
  // Moves v by |step| representable floats, up for a positive step and down for a negative one; a
  // step of 0 runs neither loop. A single float is the smallest move that can cross an edge.
  auto near = [](float v, int step) {
    for (; step > 0; --step) v = std::nextafter(v, std::numeric_limits<float>::infinity());
    for (; step < 0; ++step) v = std::nextafter(v, -std::numeric_limits<float>::infinity());
    return v;
  };
  for (const MyEntity& e : entities) {
    // Three x values, three y values and nine nudges make 81 points a record. Free slots and
    // unusable boxes get them too, so their places are also asked about.
    for (float x : {e.bbox_min[0], e.bbox_max[0], (e.bbox_min[0] + e.bbox_max[0]) / 2})
      for (float y : {e.bbox_min[1], e.bbox_max[1], (e.bbox_min[1] + e.bbox_max[1]) / 2})
        for (int dx : {-1, 0, 1})
          for (int dy : {-1, 0, 1}) points.push_back({near(x, dx), near(y, dy)});
  }
  std::uniform_real_distribution<float> across(-0.5f, 2.5f);
  for (int i = 0; i < 500; ++i) points.push_back({across(rng), across(rng)});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  points.push_back({nan, 0.5f});
  points.push_back({0.5f, nan});
  return points;
}

// The grid is asked about the same unchanged vector it was built from. Pointers are compared, so
// picking a different record with an identical box fails.
void expect_same_answers(std::vector<MyEntity>& entities, const char* layout, std::mt19937& rng) {
  record_grid<MyEntity> grid;
  grid.build(entities);
  for (const vec2& p : probes_for(entities, rng))
    for (box_edges edges : {box_edges::inside, box_edges::outside}) {
      MyEntity* walked = first_record_at(entities, p, edges);
      MyEntity* gridded = first_record_at(entities, p, edges, &grid);
      ASSERT_EQ(gridded, walked) << layout << " at " << p.x << ", " << p.y << " edges "
                                 << (edges == box_edges::inside ? "inside" : "outside");
    }
}

TEST(RecordGrid, FindsTheSameFirstRecordAsTheWalkOverAllRecords) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> across(0.0f, 2.0f), size(0.0f, 0.15f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  struct layout {
    const char* name;
    std::vector<MyEntity> entities;
  };
  std::vector<layout> layouts;

  layout crowd{"a crowd of overlapping boxes with free slots among them", {}};
  for (uint32_t i = 0; i < 300; ++i) {
    const float x = across(rng), y = across(rng) * 0.75f;
    // Every seventh slot (i = 3, 10, 17...) has id 0 and counts as free, so live records sit on
    // both sides of the gaps.
    crowd.entities.push_back(record(i % 7 == 3 ? 0 : 16 + i, x, y, x + size(rng), y + size(rng)));
  }
  layouts.push_back(crowd);

  layout stacked{"boxes stacked on one spot", {}};
  for (uint32_t i = 0; i < 20; ++i) stacked.entities.push_back(record(16 + i, 0.5f, 0.5f, 0.6f, 0.7f));
  layouts.push_back(stacked);

  // With one such box the whole area has no width or height, where dividing by the extent would
  // fail.
  layouts.push_back({"one box of no size", {record(16, 0.25f, 0.75f, 0.25f, 0.75f)}});
  layouts.push_back({"boxes on one line", {record(16, 0.1f, 0.3f, 0.2f, 0.3f), record(17, 0.4f, 0.3f, 0.9f, 0.3f)}});
  layouts.push_back({"a tiny area", {record(16, 1.0f, 1.0f, std::nextafter(1.0f, 2.0f), 1.0f),
                                     record(17, std::nextafter(1.0f, 2.0f), 1.0f, std::nextafter(1.0f, 2.0f), 1.0f)}});
  layouts.push_back({"boxes of no use: turned inside out, not a number",
                     {record(16, 0.5f, 0.5f, 0.4f, 0.6f), record(17, nan, 0.1f, 0.2f, 0.2f),
                      record(18, 0.3f, 0.3f, 0.35f, 0.4f)}});
  layouts.push_back({"an endless box", {record(16, -inf, 0.1f, 0.5f, 0.2f), record(17, 0.2f, 0.1f, 0.3f, 0.2f)}});
  layouts.push_back({"only free slots", {record(0, 0.1f, 0.1f, 0.2f, 0.2f)}});
  layouts.push_back({"no records", {}});

  for (layout& l : layouts) expect_same_answers(l.entities, l.name, rng);
}

// A grid built again after the records changed answers for the new records.
TEST(RecordGrid, ABuildReplacesWhatTheLastOneKnew) {
  std::vector<MyEntity> entities = {record(16, 0.1f, 0.1f, 0.2f, 0.2f), record(17, 1.0f, 1.0f, 1.2f, 1.2f)};
  record_grid<MyEntity> grid;
  grid.build(entities);
  EXPECT_EQ(grid.first_at(entities, {1.1f, 1.1f}, box_edges::inside), &entities[1]);
  // An id of 0 frees the slot in place, so the new record lands at index 2. push_back may move the
  // storage, hence the addresses below are taken afresh.
  entities[1].id = 0;
  entities.push_back(record(18, 1.5f, 0.1f, 1.6f, 0.3f));
  grid.build(entities);
  EXPECT_EQ(grid.first_at(entities, {1.1f, 1.1f}, box_edges::inside), nullptr);
  EXPECT_EQ(grid.first_at(entities, {1.55f, 0.2f}, box_edges::inside), &entities[2]);
  EXPECT_EQ(grid.first_at(entities, {0.15f, 0.15f}, box_edges::inside), &entities[0]);
}

}  // namespace
