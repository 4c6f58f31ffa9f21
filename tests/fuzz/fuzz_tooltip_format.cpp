// A tooltip template and its arguments from the fuzzer: the first twelve bytes
// are the three numbers, the rest is the template and up to four texts split at
// zero bytes. The formatter must end, stay within its length and take a text
// only through a conversion that fits it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/match/tooltip_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  int32_t numbers[3];
  std::memcpy(numbers, data, sizeof numbers);
  std::vector<std::string> parts(1);
  for (size_t i = 12; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 5) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> texts;
  for (size_t i = 1; i < parts.size(); ++i) texts.push_back(parts[i].c_str());
  const std::string out = format_tooltip(parts[0], numbers, texts);
  if (out.size() > tooltip_max_chars) __builtin_trap();
  // Without a '%' nothing can be filled: the text is the template, cut.
  if (parts[0].find('%') == std::string::npos && out != parts[0].substr(0, tooltip_max_chars)) __builtin_trap();
  return 0;
}
