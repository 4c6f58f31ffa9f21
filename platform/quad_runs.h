#pragma once
// Which draw each quad of a frame goes in: the OpenGL device sends one draw
// for each run of quads with one texture, blend and depth state. A quad joins
// the latest run of its state even when other runs came after it, as long as
// it shares no pixel with any of them: drawing it earlier then changes no
// pixel, since blending and the depth test only ever meet quads that overlap.
// So effects far apart that take turns with their particle pictures share
// draws, and each quad still draws where, how and (among those it overlaps)
// in the order it came. The screen is tracked in cells, so quads merely near
// each other count as overlapping. No OpenGL here: the match benchmark counts
// its draws the same way.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/device.h"

namespace platform {

struct quad_state {
  texture_id texture = 0;
  dest_blend blend = dest_blend::inv_src_alpha;
  bool depth = false;
  bool operator==(const quad_state& o) const {
    return texture == o.texture && blend == o.blend && depth == o.depth;
  }
};

class quad_runs {
 public:
  quad_runs();

  // The run the quad goes in: one of those so far, or a new one (== count()
  // before the call). Its corners are on the logical screen (0..2 x 0..1.5).
  std::size_t add(const quad_state& state, const vertex v[4]);
  std::size_t count() const { return states_.size(); }
  // Off: a quad joins only the run just before it (the runs of quads as they
  // came). Tests compare the two pictures.
  bool move_back = true;
  const quad_state& state(std::size_t run) const { return states_[run]; }
  void clear();

 private:
  // Cells of the logical screen, 1/32 of a unit a side, each holding the
  // latest run that drew into it: what a quad must not overlap to move back.
  static constexpr int cells_x = 64, cells_y = 48;
  struct cell_span {
    int x0, y0, x1, y1;
  };
  static cell_span cells_of(const vertex v[4]);

  static uint64_t key_of(const quad_state& s) {
    return uint64_t(s.texture) << 2 | uint64_t(s.blend == dest_blend::one) << 1 | uint64_t(s.depth);
  }

  std::vector<quad_state> states_;
  std::unordered_map<uint64_t, int> latest_of_state_;
  // The entry of the state asked for last: quads mostly come in runs.
  uint64_t last_key_ = 0;
  int* latest_of_last_ = nullptr;
  std::vector<int> latest_;  // for each cell, the latest run in it; -1 none
};

}  // namespace platform
