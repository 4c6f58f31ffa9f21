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
// Entry 0 of the flags is never read, so a wave holds at most this many
// regular monsters; a larger one in a wave file is cut to it.
constexpr int32_t max_wave_monsters = present_flag_count - 1;

extern std::vector<wave> wave_list;
// Entry i: the i-th regular monster of the current wave heads for the pile.
extern uint8_t present_flags[present_flag_count];

// Appends every "wave" block of an open ".s" file to wave_list (other blocks are
// skipped). The caller empties the list first.
void read_wave_file(std::FILE* file);

// The regular monsters wave w sends: its count, held to 0 .. max_wave_monsters.
int32_t wave_regulars(const wave& w);
// monster_with_present, a share above 100 taken as 100.
int32_t carrier_percent();

// Sets the present flags for the regular monsters of wave w with
// carrier_percent() carriers.
void deal_present_flags(const wave& w);
