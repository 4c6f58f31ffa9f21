// A looping particle effect in the real window: run from a folder holding
// particles/sparkle.ptc and tex/sprite/spark.png. The effect stands at the
// centre of the screen.
#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/effects.h"
#include "engine/registries.h"
#include "engine/scenes.h"

int main() {
  create_window();
  create_device();
  load_textures("spark", "tex\\sprite\\");
  load_effects();
  start_effect("sparkle", {1.0f, 0.75f}, true);
  register_scene("effects", update_effects, draw_effects);
  message_loop();
  app_shutdown();
  return 0;
}
