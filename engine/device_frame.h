#pragma once
// The device over the game window and the frame the message loop runs whenever
// no message is waiting.
#include <cstdint>
#include <memory>

#include "platform/device.h"

// Set on the first frame that finds the device lost (textures released once),
// cleared after the reset.
extern uint8_t device_lost;
// Cleared at the start of every normal frame; the monster drawing sets it when
// the mouse is over a monster, and the cursor becomes the dot.
extern uint8_t cursor_on_enemy;

// Makes the device over the window; null when no context can be had. The
// default makes the OpenGL device; tests install one that makes a null device.
using device_factory = std::unique_ptr<platform::device> (*)();
void set_device_factory(device_factory factory);  // null restores the default

// Creates the device and sets the fixed render state. Without graphics, or
// without a device, shows a message box and ends the process with code 0.
void create_device();
// The fixed render state; also sets game_clock to the raw time.
void setup_render_state();
// Resets the device to the current settings and restyles the window; may run
// in the middle of a frame (it ends the scene first and begins a new one last).
void reset_device();
// Releases the device (shutdown).
void release_device();

void run_frame();
