// A layout in the real window: run from a folder holding data/check.s, tex/ and
// data/font.s. Prints "clicked" each time the button "go" is clicked.
#include <cstdio>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/fonts.h"
#include "engine/registries.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {
void on_go() {
  std::printf("clicked\n");
  std::fflush(stdout);
}
}  // namespace

int main() {
  install_ui_hooks();
  create_window();
  create_device();
  init_gui_lists();
  load_textures("panel, go_up, go_mark, go_down, glyphs, hand", "tex\\");
  register_datafiles("check, font", "data\\");
  add_font("f0", "font");
  load_screen_layout("check");
  find_button("go")->on_click = on_go;
  message_loop();
  app_shutdown();
  return 0;
}
