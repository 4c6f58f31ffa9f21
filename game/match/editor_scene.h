#pragma once
// A developer's map-cell editor, registered as the scene "editor" and never
// switched on: cells are marked with the left button held over the grid and
// unmarked with the right; F1 starts from the loaded map's walkable cells.

void update_editor_scene();
