/*
 * Opens and closes the one OpenAL device and context; each way out of init_openal leaves
 * sound_registry empty.
 */
#include <AL/alc.h>

#include "engine/sound_clip.h"

bool init_openal() {
  // The preferred device name is not offered by every OpenAL implementation.
  ALCdevice* device = alcOpenDevice("Generic Software");
  if (!device) device = alcOpenDevice(nullptr);
  if (!device) {
    sound_registry.clear();
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    sound_registry.clear();
    return false;
  }
  alcMakeContextCurrent(context);
  // Reading the error resets it for later checks.
  alGetError();
  sound_registry.clear();
  return true;
}

void close_openal() {
  ALCcontext* context = alcGetCurrentContext();
  if (!context) return;
  ALCdevice* device = alcGetContextsDevice(context);
  // A context is detached before it is destroyed, and the device closes last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  if (device) alcCloseDevice(device);
}
