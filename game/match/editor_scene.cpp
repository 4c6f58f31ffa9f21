/*
 * Edits marked_cells with the mouse, one grid cell at a time, and changes neither the grid nor
 * ground_cells.
 */
#include "game/match/editor_scene.h"

#include <algorithm>

#include "engine/input.h"
#include "game/map/map_grid.h"
#include "game/match/match_state.h"

namespace {

constexpr int key_f1 = 112;
constexpr int key_f2 = 113;

cell_xy cell_under_mouse() { return grid->cell_from_point({mouse_x(), mouse_y()}); }

}  // namespace

void update_editor_scene() {
  if (!grid) return;
  if (key_released(key_f1)) marked_cells.assign(ground_cells, ground_cells + ground_cell_count);
  (void)key_released(key_f2);  // taken, and nothing more
  if (left_down()) {
    const cell_xy c = cell_under_mouse();
    // A held button comes here repeatedly, so a listed cell is not added twice; returning also
    // skips the right button for this call.
    if (std::find(marked_cells.begin(), marked_cells.end(), c) != marked_cells.end()) return;
    marked_cells.push_back(c);
  }
  if (right_down()) {
    const cell_xy c = cell_under_mouse();
    auto it = std::find(marked_cells.begin(), marked_cells.end(), c);
    if (it != marked_cells.end()) marked_cells.erase(it);
  }
}
