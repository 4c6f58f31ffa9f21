#pragma once
// The process: start-up, the message loop, shutdown and the window procedure.
#include "platform/window.h"

// The whole run: start-up, loop, shutdown, then the two shell actions at exit.
// Returns the exit code, 0.
int program_main();

// Installs the steps that the screen elements, the game and the screens give
// the frame and start-up.
void install_layer_hooks();

void app_main();
void message_loop();
void app_shutdown();
void create_window();
void window_proc(const platform::message& m);

// The last message the loop fetched; the loop ends once it is the quit message.
extern platform::message loop_message;
