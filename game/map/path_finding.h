#pragma once
// Routes over the current grid. The cost mode (monsters) follows the tower
// influence and picks at random among equally cheap cells; the straight mode
// (the elf) counts every step as 1 and keeps to the line toward the start.
#include "game/map/cell_xy.h"
#include "game/map/path.h"

// Replaces the contents of `route` with the cells after `from` up to `to`.
// Failure shows only in the result: empty, or [from] when the walk wanders.
// Without a grid, or with a cell off the grid, the route is empty.
void find_path(cell_xy from, cell_xy to, bool straight, path& route);
