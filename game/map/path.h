#pragma once
// The cells a walker still has to go, front first. The storage is kept when the
// path is emptied, so re-planning every few frames does not allocate.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/map/cell_xy.h"

class path {
 public:
  bool empty() const { return head_ == cells_.size(); }
  std::size_t size() const { return cells_.size() - head_; }
  const cell_xy& front() const { return cells_[head_]; }
  const cell_xy& back() const { return cells_.back(); }
  const cell_xy& operator[](std::size_t i) const { return cells_[head_ + i]; }
  const cell_xy* begin() const { return cells_.data() + head_; }
  const cell_xy* end() const { return cells_.data() + cells_.size(); }

  void clear() {
    cells_.clear();
    head_ = 0;
  }
  void pop_front() {
    if (!empty()) ++head_;
    if (empty()) clear();
  }
  void push_back(cell_xy c) { cells_.push_back(c); }

  // For the path finder, which builds the route from the target backwards.
  void reverse() { std::reverse(cells_.begin() + static_cast<std::ptrdiff_t>(head_), cells_.end()); }

 private:
  std::vector<cell_xy> cells_;
  std::size_t head_ = 0;
};
