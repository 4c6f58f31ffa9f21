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

int32_t wave_regulars(const wave& w) {
  if (w.monsters < 0) return 0;
  return w.monsters > max_wave_monsters ? max_wave_monsters : w.monsters;
}

int32_t carrier_percent() { return monster_with_present > 100 ? 100 : monster_with_present; }

void deal_present_flags(const wave& w) {
  std::memset(present_flags, 0, sizeof present_flags);
  const int32_t monsters = wave_regulars(w);
  if (monsters == 0) return;  // nobody to deal to, and nothing to draw indices from

  // The product is exact; the percent factor is taken in single precision.
  // With at most 29 monsters and 100 percent the set entries fit the table.
  const float share = static_cast<float>(static_cast<int64_t>(monsters) * carrier_percent()) * 0.01f;
  const float last = std::ceil(share);  // entries 0 .. last are set
  const int32_t set_count = last < 0.0f ? 0 : static_cast<int32_t>(last) + 1;
  for (int32_t i = 0; i < set_count; ++i) present_flags[i] = 1;

  for (int i = 0; i < 100; ++i) {
    const int a = std::rand() % monsters;
    const int b = std::rand() % monsters;
    std::swap(present_flags[a], present_flags[b]);
  }
  present_flags[0] = 0;
}
