// The story pages' picture lists: whatever a file holds, every name taken is a
// plain name of the story folder, and the list taken reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/story_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  story_list list = parse_story_list(bytes);
  if (list.read != (size > 0)) __builtin_trap();
  size_t at = 0;
  while (at <= list.names.size() && !list.names.empty()) {
    size_t end = list.names.find(',', at);
    if (end == std::string::npos) end = list.names.size();
    if (!story_name_allowed(std::string_view(list.names).substr(at, end - at))) __builtin_trap();
    at = end + 1;
  }
  story_list again = parse_story_list(list.names.empty() ? std::string("\n") : list.names);
  if (again.names != list.names) __builtin_trap();
  return 0;
}
