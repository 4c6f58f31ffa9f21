// A profile's settings file through the settings reader: the values in force
// always come out in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/settings_values.h"
#include "engine/sfile.h"
#include "screens/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::FILE* f = fmemopen(text.data(), text.size(), "r");
  if (!f) return 0;
  sfile_section s;
  if (s.read_settings(f)) {
    apply_settings_section(s);
    if (!(sound_volume >= 0 && sound_volume <= 1) || !(music_volume >= 0 && music_volume <= 1))
      __builtin_trap();
    if (screen_width < 320 || screen_width > 16384 || screen_height < 320 || screen_height > 16384)
      __builtin_trap();
  }
  std::fclose(f);
  return 0;
}
