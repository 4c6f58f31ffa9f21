/*
 * Picks the window system on each call: the installed pointer, not owned here, or else one lazily
 * built SDL window.
 */
#include "platform/window.h"

#include "platform/sdl_window.h"

namespace platform {
namespace {
window_system* installed = nullptr;

window_system& sdl_backend() {
  static sdl_window the_window;
  return the_window;
}
}  // namespace

window_system& windows() { return installed ? *installed : sdl_backend(); }

void set_window_system(window_system* ws) { installed = ws; }

}  // namespace platform
