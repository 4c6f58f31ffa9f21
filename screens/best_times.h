#pragma once
// The best survive times, "defaultplayer.dat": shared by every profile, the ten
// longest kept, best first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One result, 76 bytes in the file, integers little-endian. The fields come
// minutes, hours, seconds in that order.
struct score_record {
  char name[64] = {};  // ended by a zero byte, unless all 64 are used
  int32_t minutes = 0;
  int32_t hours = 0;
  int32_t seconds = 0;
};

constexpr size_t score_record_bytes = 76;
constexpr size_t scores_kept = 10;

extern std::vector<score_record> score_list;

// hours x 3600 + minutes x 60 + seconds, in 64 bits so that no field overflows it.
int64_t score_time_key(const score_record& r);
bool score_time_greater(const score_record& a, const score_record& b);
void sort_scores();  // greatest key first; equal keys keep their order

// The file's records: the count, then only the whole records it holds, at most
// that many.
std::vector<score_record> parse_scores(const std::string& bytes);
// At most max records, with their count in front.
std::string format_scores(const std::vector<score_record>& records, size_t max);

// The name up to its zero byte, or all 64 bytes; the time as "h:m:s".
std::string score_name(const score_record& r);
std::string score_time_text(const score_record& r);

void load_scores();
// Records the survive clock at the end of a match under the current profile's
// name; nothing without a current profile.
void add_score(int32_t hours, int32_t minutes, int32_t seconds);
