#include "screens/screens_hooks.h"

#include "engine/frame_hooks.h"
#include "game/match/screen_calls.h"

void install_screens_hooks() {}
