#pragma once
// Which records' boxes could hold a point: the live boxes sorted into a grid of
// cells over the area they cover, so that a shot's hit test looks at the few
// records near its point instead of every record.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vec2.h"

enum class box_edges { inside, outside };

// Whether the record's box holds the point; with box_edges::outside a point
// exactly on an edge does not count.
template <class Entity>
bool box_holds(const Entity& e, vec2 p, box_edges edges) {
  return edges == box_edges::inside
             ? e.bbox_min[0] <= p.x && p.x <= e.bbox_max[0] && e.bbox_min[1] <= p.y && p.y <= e.bbox_max[1]
             : e.bbox_min[0] < p.x && p.x < e.bbox_max[0] && e.bbox_min[1] < p.y && p.y < e.bbox_max[1];
}

// Built from the records as they stand; it answers for them only while no
// record is added, freed or moved. A record whose box holds a point always
// lies in the point's cell: the cell of a coordinate never decreases as the
// coordinate grows, even with rounding, so min <= p <= max puts the point's
// cell between those of the box's corners. The cell lists keep slot order, so
// the first holder found in a cell is the first holder of all.
template <class Entity>
class record_grid {
 public:
  void build(const std::vector<Entity>& entities) {
    slots_.clear();
    spans_.clear();
    usable_ = false;
    bool any = false;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const Entity& e = entities[i];
      // A free slot or a box that holds no point (empty or not a number) never hits.
      if (e.id == 0 || !(e.bbox_min[0] <= e.bbox_max[0] && e.bbox_min[1] <= e.bbox_max[1])) continue;
      if (!any) {
        lo_ = {e.bbox_min[0], e.bbox_min[1]};
        hi_ = {e.bbox_max[0], e.bbox_max[1]};
        any = true;
      }
      lo_ = {std::min(lo_.x, e.bbox_min[0]), std::min(lo_.y, e.bbox_min[1])};
      hi_ = {std::max(hi_.x, e.bbox_max[0]), std::max(hi_.y, e.bbox_max[1])};
      spans_.push_back({static_cast<uint32_t>(i), 0, 0, 0, 0});
    }
    usable_ = true;
    if (!any) {
      cells_.assign(1, 0);
      return;
    }
    // Infinite extents would make the cell arithmetic meaningless; such a world
    // is searched record by record.
    if (!std::isfinite(hi_.x - lo_.x) || !std::isfinite(hi_.y - lo_.y)) {
      usable_ = false;
      return;
    }
    side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(spans_.size()))) + 1, 1, max_side);
    scale_ = {scale_for(hi_.x - lo_.x), scale_for(hi_.y - lo_.y)};

    // Count the records of each cell, turn the counts into where each cell's
    // list starts, then fill the lists in slot order.
    cells_.assign(static_cast<std::size_t>(side_ * side_) + 1, 0);
    for (span& s : spans_) {
      const Entity& e = entities[s.slot];
      s.col0 = cell_of(e.bbox_min[0], lo_.x, scale_.x);
      s.col1 = cell_of(e.bbox_max[0], lo_.x, scale_.x);
      s.row0 = cell_of(e.bbox_min[1], lo_.y, scale_.y);
      s.row1 = cell_of(e.bbox_max[1], lo_.y, scale_.y);
      for (int r = s.row0; r <= s.row1; ++r)
        for (int c = s.col0; c <= s.col1; ++c) ++cells_[static_cast<std::size_t>(r * side_ + c) + 1];
    }
    for (std::size_t c = 1; c < cells_.size(); ++c) cells_[c] += cells_[c - 1];
    slots_.resize(cells_.back());
    fill_.assign(cells_.begin(), cells_.end() - 1);
    for (const span& s : spans_)
      for (int r = s.row0; r <= s.row1; ++r)
        for (int c = s.col0; c <= s.col1; ++c) slots_[fill_[static_cast<std::size_t>(r * side_ + c)]++] = s.slot;
  }

  // False when the records must be searched one by one instead.
  bool usable() const { return usable_; }

  // The first record in slot order whose box holds the point, as a walk over
  // every slot would find it; null when none does.
  Entity* first_at(std::vector<Entity>& entities, vec2 p, box_edges edges) const {
    // Outside the area every box lies in (or not a number): no box holds it.
    if (!(lo_.x <= p.x && p.x <= hi_.x && lo_.y <= p.y && p.y <= hi_.y) || slots_.empty()) return nullptr;
    const std::size_t cell =
        static_cast<std::size_t>(cell_of(p.y, lo_.y, scale_.y) * side_ + cell_of(p.x, lo_.x, scale_.x));
    for (uint32_t i = cells_[cell]; i < cells_[cell + 1]; ++i) {
      Entity& e = entities[slots_[i]];
      if (e.id != 0 && box_holds(e, p, edges)) return &e;
    }
    return nullptr;
  }

 private:
  struct span {
    uint32_t slot;
    int col0, col1, row0, row1;
  };
  static constexpr int max_side = 64;

  // Cells per unit along an extent; a flat or vanishing extent is one cell.
  float scale_for(float extent) const {
    const float s = extent > 0 ? static_cast<float>(side_) / extent : 0.0f;
    return std::isfinite(s) ? s : 0.0f;
  }
  // Only called for v within [lo, lo + extent], so the product is finite and
  // at least 0; rounding may carry it just past the last cell.
  int cell_of(float v, float lo, float scale) const {
    return std::min(static_cast<int>((v - lo) * scale), side_ - 1);
  }

  bool usable_ = false;
  vec2 lo_, hi_;
  vec2 scale_;
  int side_ = 1;
  std::vector<uint32_t> cells_;  // where each cell's list starts in slots_, then the end
  std::vector<uint32_t> slots_;
  std::vector<span> spans_;
  std::vector<uint32_t> fill_;
};
