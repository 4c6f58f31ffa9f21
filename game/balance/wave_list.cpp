#include "game/balance/wave_list.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/sfile.h"
#include "game/balance/gameset.h"

std::vector<wave> wave_list;
uint8_t present_flags[present_flag_count];

void read_wave_file(std::FILE* file) {
  sfile_section s;
  for (;;) {
    s.clear();
    if (!s.read(file)) break;
    if (strcasecmp(s.name().c_str(), "wave") == 0)
      wave_list.push_back({s.value("monsters").ival, s.value("boss").ival});
  }
  s.clear();
}

void deal_present_flags(const wave& w) {
  std::memset(present_flags, 0, sizeof present_flags);
  if (w.monsters <= 0) return;  // nobody to deal to, and nothing to draw indices from

  // The product is exact; the percent factor is taken in single precision.
  float share = static_cast<float>(static_cast<int64_t>(w.monsters) * monster_with_present) * 0.01f;
  float last = std::ceil(share);  // flags 0 .. last are set
  int32_t set_count = 0;
  if (last >= static_cast<float>(present_flag_count - 1))
    set_count = present_flag_count;
  else if (last >= 0.0f)
    set_count = static_cast<int32_t>(last) + 1;
  for (int32_t i = 0; i < set_count; ++i) present_flags[i] = 1;

  for (int i = 0; i < 100; ++i) {
    int a = std::rand() % w.monsters;
    int b = std::rand() % w.monsters;
    // A wave larger than the table has no flags past it to swap with.
    if (a < present_flag_count && b < present_flag_count) std::swap(present_flags[a], present_flags[b]);
  }
  present_flags[0] = 0;
}
