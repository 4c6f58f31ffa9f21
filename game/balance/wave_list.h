#pragma once
// The waves of a campaign map (their progress is match state), with the deal that
// decides which regular monsters of a wave carry presents.
#include <cstdint>
#include <cstdio>
#include <vector>

struct wave {
  int32_t monsters = 0;
  int32_t boss = 0;
};

constexpr int32_t present_flag_count = 30;

extern std::vector<wave> wave_list;
// Entry i: the i-th regular monster of the current wave heads for the pile.
extern uint8_t present_flags[present_flag_count];

// Appends every "wave" block of an open ".s" file to wave_list (other blocks are
// skipped). The caller empties the list first.
void read_wave_file(std::FILE* file);

// Sets the present flags for wave w with monster_with_present percent carriers.
void deal_present_flags(const wave& w);
