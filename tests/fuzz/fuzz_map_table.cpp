// "data\map.dat" from the disk: the first byte picks the map being loaded.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/balance/gameset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int map_number = static_cast<int8_t>(data[0]);
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "r");
  if (!f) return 0;
  map_count = 0;
  read_map_table(f, map_number);
  std::fclose(f);
  if (map_count < 0 || map_count > max_maps) __builtin_trap();
  return 0;
}
