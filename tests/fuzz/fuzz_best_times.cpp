// The best-times file: only whole records are taken, they sort without fault,
// and what is taken writes back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/best_times.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<score_record> records = parse_scores(bytes);
  if (!records.empty()) {
    if (4 + records.size() * score_record_bytes > bytes.size()) __builtin_trap();
    std::string back = format_scores(records, records.size());
    if (back.compare(4, std::string::npos, bytes, 4, back.size() - 4) != 0) __builtin_trap();
  }
  score_list = records;
  sort_scores();
  for (size_t i = 1; i < score_list.size(); ++i)
    if (score_time_greater(score_list[i], score_list[i - 1])) __builtin_trap();
  for (const score_record& r : score_list) (void)score_name(r).size(), (void)score_time_text(r);
  return 0;
}
