#include "game/match/tooltip_format.h"

#include <cstdio>

namespace {

struct conversion {
  std::string spec;  // "%", the flags, width and precision, without the type
  char type = 0;     // 0 when the template ended inside the conversion
  std::size_t end = 0;  // index after the conversion
  bool usable = true;   // flags that mean something for the type; fields of digits within bounds
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from `i` on; false when the value passes the field bound.
bool read_field(std::string_view p, std::size_t& i, std::string& spec) {
  int32_t value = 0;
  bool within = true;
  while (i < p.size() && is_digit(p[i])) {
    value = value * 10 + (p[i] - '0');
    if (value > tooltip_max_field) {
      within = false;
      value = tooltip_max_field;
    }
    spec += p[i++];
  }
  return within;
}

// The conversion starting at the '%' at `at`.
conversion parse(std::string_view p, std::size_t at) {
  conversion c;
  std::size_t i = at + 1;
  c.spec = "%";
  bool zero = false;
  while (i < p.size() && (p[i] == '-' || p[i] == '+' || p[i] == ' ' || p[i] == '#' || p[i] == '0')) {
    if (p[i] == '#') c.usable = false;  // no meaning for d, i or s
    if (p[i] == '0') zero = true;
    c.spec += p[i++];
  }
  if (!read_field(p, i, c.spec)) c.usable = false;
  if (i < p.size() && p[i] == '.') {
    c.spec += p[i++];
    if (!read_field(p, i, c.spec)) c.usable = false;
  }
  if (i < p.size()) c.type = p[i++];
  if (zero && c.type == 's') c.usable = false;  // zero padding is for numbers
  c.end = i;
  return c;
}

void append_cut(std::string& out, std::string_view text) {
  const std::size_t room = tooltip_max_chars - out.size();
  out.append(text.substr(0, room));
}

}  // namespace

std::string format_tooltip(std::string_view pattern, std::span<const int32_t> numbers,
                           std::span<const char* const> texts) {
  std::string out;
  std::size_t next = 0;  // the next argument: numbers first, then texts
  std::size_t i = 0;
  while (i < pattern.size() && out.size() < tooltip_max_chars) {
    if (pattern[i] != '%') {
      out += pattern[i++];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const conversion c = parse(pattern, i);
    const bool wants_number = next < numbers.size();
    const bool wants_text = !wants_number && next - numbers.size() < texts.size();
    const bool fits = c.usable && ((wants_number && (c.type == 'd' || c.type == 'i')) ||
                                   (wants_text && c.type == 's'));
    if (!fits) {
      // Shown as written; what follows the '%' is read again as plain text.
      out += '%';
      ++i;
      continue;
    }
    const std::string spec = c.spec + c.type;
    char piece[tooltip_max_chars + 1];
    if (wants_number) {
      std::snprintf(piece, sizeof piece, spec.c_str(), static_cast<int>(numbers[next]));
    } else {
      const char* text = texts[next - numbers.size()];
      std::snprintf(piece, sizeof piece, spec.c_str(), text ? text : "");
    }
    append_cut(out, piece);
    ++next;
    i = c.end;
  }
  return out;
}
