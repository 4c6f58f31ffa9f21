#include "app/app.h"
#include "game/game_hooks.h"
#include "ui/element.h"

// The higher layers hand the frame and start-up their steps here; each later
// layer adds its own install call.
void install_layer_hooks() {
  install_ui_hooks();
  install_game_hooks();
}
