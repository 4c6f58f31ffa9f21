#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/main_window.h"

platform::message loop_message;

// Every waiting message is handled before the next frame; frames run back to
// back while the queue is empty.
void message_loop() {
  auto& w = platform::windows();
  for (;;) {
    if (loop_message.type == platform::message_type::quit || quit_requested) return;
    if (w.peek_message()) {
      if (w.get_message(loop_message)) window_proc(loop_message);
    } else {
      run_frame();
    }
  }
}
