#include "app/app.h"

// The program reads no command line and no environment.
int main() { return program_main(); }
