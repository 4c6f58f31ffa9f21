#include "game/match/help_page.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

bool is_blank(int c) { return c != EOF && std::isspace(static_cast<unsigned char>(c)); }

// The next character that is not a blank or line break.
int skip_blanks(std::FILE* f) {
  int c;
  do c = std::fgetc(f);
  while (is_blank(c));
  return c;
}

// One head value: the characters up to a blank, a line break or the '<' that
// opens the body (left in the file, so a short head still finds its body).
std::string read_token(std::FILE* f, size_t keep) {
  std::string token;
  int c = skip_blanks(f);
  while (c != EOF && !is_blank(c) && c != '<') {
    if (token.size() < keep) token.push_back(static_cast<char>(c));
    c = std::fgetc(f);
  }
  if (c == '<') std::ungetc(c, f);
  return token;
}

// Numbers are kept short; a longer token is not a number anyone writes.
constexpr size_t number_max = 64;

int32_t to_int(const std::string& token) {
  long v = std::strtol(token.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

help_page read_help_page(std::FILE* f) {
  help_page page;
  page.mode = to_int(read_token(f, number_max));
  page.image = read_token(f, help_image_max);
  page.glyph_height = std::strtof(read_token(f, number_max).c_str(), nullptr);

  int c = std::fgetc(f);
  while (c != EOF && c != '<') c = std::fgetc(f);
  if (c == EOF) return page;
  for (c = skip_blanks(f); c != EOF && c != '>'; c = std::fgetc(f))
    if (page.body.size() < help_body_max) page.body.push_back(static_cast<char>(c));
  return page;
}
