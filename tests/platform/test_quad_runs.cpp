/*
 * Checks how quads are sorted into runs that share one drawing state. Each quad is added with its
 * state and four corners, and the answer is the index of the run it joined. A quad may go back to
 * an earlier run of its state only if it overlaps nothing in the runs between, since drawing it
 * sooner would otherwise change the picture.
 */
#include "platform/quad_runs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using platform::dest_blend;
using platform::quad_runs;
using platform::quad_state;
using platform::vertex;

struct quad {
  float x, y, size;
  quad_state state;
};

// The square's corners as a strip.
void corners(const quad& q, vertex v[4]) {
  // Top left, top right, bottom left, bottom right, so the two triangles of the strip share the
  // middle pair.
  v[0] = {q.x, q.y, 0, 0xFFFFFFFF, 0, 0};
  v[1] = {q.x + q.size, q.y, 0, 0xFFFFFFFF, 1, 0};
  v[2] = {q.x, q.y + q.size, 0, 0xFFFFFFFF, 0, 1};
  v[3] = {q.x + q.size, q.y + q.size, 0, 0xFFFFFFFF, 1, 1};
}

// Clearing first lets one object serve many rows. It must keep the move_back setting, which one
// test changes beforehand.
std::vector<std::size_t> runs_of(quad_runs& runs, const std::vector<quad>& quads) {
  runs.clear();
  std::vector<std::size_t> out;
  for (const quad& q : quads) {
    vertex v[4];
    corners(q, v);
    out.push_back(runs.add(q.state, v));
  }
  return out;
}

// The last two use the texture of the first and differ from it in a single field each.
const quad_state snow{1, dest_blend::one, false};
const quad_state ball{2, dest_blend::one, false};
const quad_state snow_blended{1, dest_blend::inv_src_alpha, false};
const quad_state snow_deep{1, dest_blend::one, true};

TEST(QuadRuns, QuadsMoveBackOnlyOverRunsTheyShareNoPixelWith) {
  quad_runs runs;
  struct row {
    const char* what;
    std::vector<quad> quads;
    std::vector<std::size_t> want;
  };
  // In the touching row, the ball ends at 0.4 where the last quad begins, and that is enough to
  // block it. In the last row the squares are 0.1 apart, but both lie left of the screen and fall
  // into the same edge cells.
  const row rows[] = {
      {"one state, one run", {{0.1f, 0.1f, 0.1f, snow}, {0.1f, 0.1f, 0.1f, snow}}, {0, 0}},
      {"two effects far apart take turns: two runs",
       {{0.1f, 0.1f, 0.1f, snow}, {1.0f, 1.0f, 0.1f, ball}, {0.12f, 0.1f, 0.1f, snow}, {1.02f, 1.0f, 0.1f, ball}},
       {0, 1, 0, 1}},
      {"over the quad between: stays after it",
       {{0.1f, 0.1f, 0.1f, snow}, {0.15f, 0.1f, 0.1f, ball}, {0.1f, 0.1f, 0.1f, snow}},
       {0, 1, 2}},
      {"only touching the one between counts as over it",
       {{0.1f, 0.1f, 0.1f, snow}, {0.3f, 0.1f, 0.1f, ball}, {0.4f, 0.1f, 0.1f, snow}},
       {0, 1, 2}},
      {"blend and depth are part of the state",
       {{0.1f, 0.1f, 0.1f, snow}, {0.5f, 0.5f, 0.1f, snow_blended}, {0.9f, 0.9f, 0.1f, snow_deep},
        {1.3f, 1.3f, 0.1f, snow}},
       {0, 1, 2, 0}},
      {"into the latest run of its state, not an older one",
       {{0.1f, 0.1f, 0.1f, snow}, {0.1f, 0.1f, 0.1f, ball}, {0.1f, 0.1f, 0.1f, snow}, {1.5f, 1.0f, 0.1f, ball},
        {1.0f, 0.5f, 0.1f, snow}},
       {0, 1, 2, 1, 2}},
      {"off the screen counts in the edge cells",
       {{-0.5f, 0.5f, 0.1f, snow}, {-0.3f, 0.5f, 0.1f, ball}, {-0.5f, 0.5f, 0.1f, snow}},
       {0, 1, 2}},
  };
  for (const row& r : rows) EXPECT_EQ(runs_of(runs, r.quads), r.want) << r.what;
}

TEST(QuadRuns, ACornerThatIsNoNumberCoversEverything) {
  quad_runs runs;
  vertex v[4];
  corners({0.1f, 0.1f, 0.1f, snow}, v);
  EXPECT_EQ(runs.add(snow, v), 0u);
  corners({1.8f, 1.3f, 0.1f, ball}, v);
  // One bad coordinate is enough. The third quad is far from the ball's other corners and would
  // otherwise have joined run 0.
  v[3].x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(runs.add(ball, v), 1u);
  corners({1.0f, 0.7f, 0.1f, snow}, v);
  EXPECT_EQ(runs.add(snow, v), 2u);
  EXPECT_EQ(runs.count(), 3u);
  EXPECT_EQ(runs.state(1).texture, 2u);
}

TEST(QuadRuns, WithoutMovingBackOnlyTheRunJustBeforeIsJoined) {
  // The last quad overlaps nothing in run 1, so with moving back it would join run 0; here it
  // opens run 2.
  quad_runs runs;
  runs.move_back = false;
  EXPECT_EQ(runs_of(runs, {{0.1f, 0.1f, 0.1f, snow}, {0.1f, 0.1f, 0.1f, snow}, {1.0f, 1.0f, 0.1f, ball},
                           {0.5f, 0.5f, 0.1f, snow}}),
            (std::vector<std::size_t>{0, 0, 1, 2}));
}

}  // namespace
