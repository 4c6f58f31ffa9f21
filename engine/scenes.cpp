#include "engine/scenes.h"

#include <strings.h>

#include <cstring>

std::deque<scene> scene_list;

namespace {

// Index and count are read again at every step: a callback may register
// scenes (visited later in this pass) or switch any scene on or off.
void run_pass(scene_callback scene::*which) {
  for (size_t i = 0; i < scene_list.size(); ++i) {
    const scene& s = scene_list[i];
    scene_callback cb = s.*which;
    if (s.active && cb) cb();
  }
}

}  // namespace

void register_scene(const char* name, scene_callback update, scene_callback draw) {
  scene s;
  s.active = 1;
  if (name) std::strncpy(s.name, name, sizeof s.name - 1);
  s.update = update;
  s.draw = draw;
  scene_list.push_back(s);
}

scene* find_scene(const char* name) {
  if (!name) return nullptr;
  for (scene& s : scene_list)
    if (strcasecmp(s.name, name) == 0) return &s;
  return nullptr;
}

void update_scenes() { run_pass(&scene::update); }
void draw_scenes() { run_pass(&scene::draw); }
void clear_scenes() { scene_list.clear(); }
