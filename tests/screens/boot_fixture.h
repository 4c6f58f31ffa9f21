#pragma once
// The program's boot on the headless driver: the scene "base" as start-up makes
// it, the logo scene, then frames until the main menu is up.
#include <filesystem>
#include <string>
#include <vector>

#include "common/match_driver.h"
#include "engine/registries.h"
#include "engine/main_window.h"
#include "engine/scenes.h"
#include "game/match/match_state.h"
#include "platform/null_device.h"
#include "screens/logo_scene.h"
#include "screens/screens_hooks.h"

namespace testing_support {

// What one draw call painted: the registered name of its texture and its alpha.
struct drawn_quad {
  std::string texture;
  int alpha = 0;
};

inline std::string texture_name_of(platform::texture_id id) {
  if (id == 0) return "";
  for (const auto& [name, t] : texture_registry)
    if (t.handle == id) return name;
  return "?";
}

inline std::vector<drawn_quad> drawn_quads(const platform::null_device& d) {
  std::vector<drawn_quad> out;
  for (const auto& c : d.draws()) out.push_back({texture_name_of(c.texture), int(c.v[0].colour >> 24)});
  return out;
}

inline match_driver::options bare() {
  match_driver::options o;
  o.layouts_and_fonts = false;
  return o;
}

// Start-up as the program does it, up to the message loop: the boot scene
// "base", then the logo scene. What an earlier boot of this process left
// starts afresh.
inline void start_like_the_program() {
  install_screens_hooks();
  quit_requested = 0;
  logo_state = logo_wait;
  for (timer& t : present_anim_timers) t = timer{};
  register_scene("base", [] {}, [] {});
  start_logo_scene();
}

inline bool scene_active(const char* name) {
  scene* s = find_scene(name);
  return s && s->active;
}

// Frames until the boot loader has run.
inline bool run_to_menu(match_driver& driver, uint32_t ms = 15000) {
  return driver.run_until([] { return scene_active("menu"); }, ms);
}

}  // namespace testing_support
