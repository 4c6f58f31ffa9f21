// The progress file: a saved map is always one of the campaign's maps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/profile_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  int32_t map = -7;
  if (parse_progress(bytes, map)) {
    if (map < 0 || map > 4) __builtin_trap();
    if (format_progress(map) != bytes.substr(0, 4)) __builtin_trap();
  } else if (map != -7) {
    __builtin_trap();
  }
  return 0;
}
