/*
 * Turns the first line of a list file into a comma-separated string of picture names. The reader
 * fetches at most 255 bytes and hands them to the parser, which cuts out the line, splits it and
 * filters each word. A file that does not open gives the same result as an empty one.
 */
#include "screens/story_list.h"

#include <cstdio>

#include "platform/files.h"

namespace {

// The line buffer of the game: 256 bytes, the last one its terminator.
constexpr size_t line_limit = 255;

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The length cut comes first, so a longer line loses its tail and its last name may be shortened.
std::string_view first_line(std::string_view bytes) {
  bytes = bytes.substr(0, line_limit);
  size_t end = bytes.find('\n');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end + 1);
  size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  return bytes;
}

}  // namespace

bool story_name_allowed(std::string_view word) {
  if (word.empty() || word.size() > 31) return false;
  for (char c : word)
    if (!name_char(c)) return false;
  return true;
}

story_list parse_story_list(std::string_view file_bytes) {
  story_list out;
  out.read = !file_bytes.empty();
  std::string_view line = first_line(file_bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find_first_of(", ", at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(at, end - at);
    // Two separators in a row give an empty word, which is refused here: "a, b" yields "a", "" and
    // "b", and names becomes "a,b".
    if (story_name_allowed(word)) {
      if (!out.names.empty()) out.names += ',';
      out.names += word;
    }
    at = end + 1;
  }
  return out;
}

story_list read_story_list(const char* path) {
  std::FILE* f = platform::open_file(path, "r");
  if (!f) return {};
  char buffer[line_limit + 1] = {};
  size_t n = std::fread(buffer, 1, line_limit, f);
  std::fclose(f);
  return parse_story_list(std::string_view(buffer, n));
}
