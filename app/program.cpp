#include "app/app.h"
#include "platform/clock.h"
#include "platform/shell.h"

int program_main() {
  app_main();
  app_shutdown();
  // Leaving normally opens the play page and starts the companion program.
  platform::shell().open_document("play.url");
  platform::sleep_ms(500);
  platform::shell().start_program("fscommand\\pkrun.exe");
  return 0;
}
