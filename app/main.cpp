#include "app/app.h"

// The program reads no command line and no environment.
int main() {
  install_layer_hooks();
  return program_main();
}
