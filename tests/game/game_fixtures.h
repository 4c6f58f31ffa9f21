#pragma once
// Scratch working folders for the loaders (which open relative, Windows-style
// paths) and small grids built cell by cell.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "game/map/cell_xy.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"

namespace game_fixtures {

// Makes a fresh folder the working directory for the test's lifetime.
struct working_folder {
  std::filesystem::path root;
  std::filesystem::path previous;

  working_folder() {
    previous = std::filesystem::current_path();
    char tmpl[] = "/tmp/frostmarrow-game-XXXXXX";
    root = ::mkdtemp(tmpl);
    std::filesystem::create_directories(root / "data" / "maps");
    std::filesystem::current_path(root);
  }
  ~working_folder() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(root, ec);
  }
  // `name` relative to the folder, with "/" separators.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
  }
};

// A grid with the match geometry installed as `grid`, no cell walkable.
struct grid_scope {
  map_grid g;
  grid_scope() {
    g.origin_x = 1.025f;
    g.origin_y = -0.73f;
    g.cell_size = 0.095f;
    grid = &g;
  }
  ~grid_scope() { grid = nullptr; }

  void walkable(int x, int y) { g.cells[x][y].flags_ = cell_walkable | cell_listed; }
  void walkable(std::initializer_list<cell_xy> cells) {
    for (cell_xy c : cells) walkable(c.x, c.y);
  }
  void open_field() {
    for (int x = 0; x < grid_size; ++x)
      for (int y = 0; y < grid_size; ++y) walkable(x, y);
  }
  vec2 centre(int x, int y) const { return g.cell_centre(x, y); }
};

}  // namespace game_fixtures
