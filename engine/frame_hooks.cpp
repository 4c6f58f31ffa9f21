/*
 * Defines the one shared table of frame callbacks, all null at first.
 */
#include "engine/frame_hooks.h"

frame_hooks hooks;
