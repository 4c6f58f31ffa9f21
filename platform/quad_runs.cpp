#include "platform/quad_runs.h"

#include <algorithm>
#include <cmath>

namespace platform {

quad_runs::quad_runs() : latest_(cells_x * cells_y, -1) {}

void quad_runs::clear() {
  states_.clear();
  latest_of_state_.clear();
  latest_of_last_ = nullptr;
  std::fill(latest_.begin(), latest_.end(), -1);
}

// The cells under the quad's box, widened by a few pixels so that no pixel
// its edges touch is missed. Parts off the screen count in its edge cells; a
// quad with a corner that is not a number covers everything.
quad_runs::cell_span quad_runs::cells_of(const vertex v[4]) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return {0, 0, cells_x - 1, cells_y - 1};
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  constexpr float per_unit = 32.0f, margin = 1.0f / 128;
  auto cell = [](float at, int cells) {
    return static_cast<int>(std::clamp(std::floor(at * per_unit), 0.0f, static_cast<float>(cells - 1)));
  };
  return {cell(x0 - margin, cells_x), cell(y0 - margin, cells_y), cell(x1 + margin, cells_x),
          cell(y1 + margin, cells_y)};
}

std::size_t quad_runs::add(const quad_state& state, const vertex v[4]) {
  const cell_span span = cells_of(v);
  // The latest run of the same state, and the latest run of any state under the quad.
  const uint64_t key = key_of(state);
  if (!latest_of_last_ || key != last_key_) {
    latest_of_last_ = &latest_of_state_.try_emplace(key, -1).first->second;
    last_key_ = key;
  }
  int& latest_same = *latest_of_last_;
  const int same = latest_same;
  int under = -1;
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) under = std::max(under, latest_[static_cast<std::size_t>(y * cells_x + x)]);
  int run = same;
  const bool last = same >= 0 && static_cast<std::size_t>(same) + 1 == states_.size();
  if (same < 0 || (move_back ? under > same : !last)) {
    run = static_cast<int>(states_.size());
    states_.push_back(state);
    latest_same = run;
  }
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) {
      int& cell = latest_[static_cast<std::size_t>(y * cells_x + x)];
      cell = std::max(cell, run);
    }
  return static_cast<std::size_t>(run);
}

}  // namespace platform
