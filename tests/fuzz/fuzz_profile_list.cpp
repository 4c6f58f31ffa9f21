// The profile list file: whatever it holds, every kept name is one the program
// accepts and the current index is -1 or points into the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/profile_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  profile_list list;
  if (!parse_profile_list(text, list)) return 0;
  for (const std::string& n : list.names)
    if (!profile_name_allowed(n)) __builtin_trap();
  if (list.current < -1 || list.current >= static_cast<int64_t>(list.names.size())) __builtin_trap();
  profile_list again;
  if (!parse_profile_list(format_profile_list(list.names, list.current), again)) __builtin_trap();
  if (again.names != list.names || again.current != list.current) __builtin_trap();
  return 0;
}
