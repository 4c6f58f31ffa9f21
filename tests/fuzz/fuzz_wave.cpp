// A wave file from the disk, and the present deal of every wave in it. The
// first byte sets the percentage of carriers.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  monster_with_present = static_cast<int8_t>(data[0]) * 3;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "r");
  if (!f) return 0;
  wave_list.clear();
  read_wave_file(f);
  std::fclose(f);
  for (const wave& w : wave_list) {
    deal_present_flags(w);
    for (uint8_t flag : present_flags)
      if (flag > 1) __builtin_trap();
    if (present_flags[0]) __builtin_trap();
  }
  return 0;
}
