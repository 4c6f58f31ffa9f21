#pragma once
// The OpenGL backend of the 2-D device, over the SDL window.
#include <memory>

#include "platform/device.h"
#include "platform/window.h"

namespace platform {

// Makes a GL context on the SDL window of `ws`; null when `ws` is not the SDL
// window or no context can be made.
std::unique_ptr<device> create_gl_device(window_system& ws);

// Whether the OpenGL device moves a quad back into an earlier run of its
// state over runs it shares no pixel with (the default), or only draws the
// runs of quads as they came. Tests compare the two pictures; other devices
// ignore it.
void move_quads_back(device& d, bool on);

}  // namespace platform
