#pragma once
// Scenes: named update and draw callbacks with an active flag, run by the frame
// in registration order on the game clock.
#include <cstdint>
#include <deque>

using scene_callback = void (*)();

struct scene {
  int32_t active = 0;  // 1 runs the callbacks, 0 skips them
  char name[32] = {};
  scene_callback update = nullptr;
  scene_callback draw = nullptr;
};

// A deque keeps the records in place when a callback registers more scenes,
// so a record found earlier stays valid.
extern std::deque<scene> scene_list;

// Appends an active scene; the name is cut to 31 characters.
void register_scene(const char* name, scene_callback update, scene_callback draw);
// First scene with this name ignoring case, or null.
scene* find_scene(const char* name);
void update_scenes();
void draw_scenes();
void clear_scenes();
