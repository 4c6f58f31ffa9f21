#pragma once
// OpenAL Soft's null device with some of our sounds loaded, to tell which of
// them a rule played: a sound counts as played while a slot of it plays, and
// `quiet` stops them all before the next step.
#include <cstdlib>
#include <initializer_list>

#include "engine/sound.h"

namespace testing_support {

class sound_check {
 public:
  sound_check(std::initializer_list<const char*> names) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    open_ = init_openal();
    for (const char* name : names) load_sound(FROSTMARROW_ASSETS "/sound/", name);
  }
  ~sound_check() {
    stop_all_sounds();
    close_openal();
  }
  sound_check(const sound_check&) = delete;
  sound_check& operator=(const sound_check&) = delete;

  bool open() const { return open_; }
  static bool playing(const char* name) { return sound_slots_playing(name) > 0; }
  static void quiet() { stop_all_sounds(); }

 private:
  bool open_ = false;
};

}  // namespace testing_support
