/*
 * Keeps the one installed device pointer, which it never deletes.
 */
#include "platform/device.h"

namespace platform {
namespace {
device* the_device = nullptr;
}

device* current_device() { return the_device; }
void set_current_device(device* d) { the_device = d; }

}  // namespace platform
