// The block reader of the ".s" format. It must never fail on a damaged file:
// over-long tokens are cut at their limits (the rest of the token is skipped),
// the end of the file inside a block ends the block (which still counts as
// read), bad or huge table counts give an empty table, and cells that run
// short read as the default value.
#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/sfile.h"

namespace {

// Tables larger than this many cells are taken as damage and read as empty.
constexpr int64_t max_table_cells = int64_t{1} << 20;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void skip_space(std::FILE* f) {
  int c;
  while ((c = std::getc(f)) != EOF && is_space(c)) {
  }
  if (c != EOF) std::ungetc(c, f);
}

// Skips white space, then reads up to limit characters of the next token and
// drops the rest of it. False at the end of the file.
bool next_token(std::FILE* f, size_t limit, std::string& out) {
  out.clear();
  skip_space(f);
  int c;
  bool any = false;
  while ((c = std::getc(f)) != EOF && !is_space(c)) {
    any = true;
    if (out.size() < limit) out.push_back(static_cast<char>(c));
  }
  if (c != EOF) std::ungetc(c, f);
  return any;
}

// Takes the character c when it comes next; otherwise leaves the stream as it is.
bool take_char(std::FILE* f, int want) {
  int c = std::getc(f);
  if (c == want) return true;
  if (c != EOF) std::ungetc(c, f);
  return false;
}

// A decimal count after white space, saturated far beyond any sane table.
bool read_count(std::FILE* f, int64_t& out) {
  skip_space(f);
  bool negative = take_char(f, '-');
  if (!negative) take_char(f, '+');
  int64_t n = 0;
  bool any = false;
  int c;
  while ((c = std::getc(f)) != EOF && c >= '0' && c <= '9') {
    any = true;
    if (n < (int64_t{1} << 40)) n = n * 10 + (c - '0');
  }
  if (c != EOF) std::ungetc(c, f);
  out = negative ? -n : n;
  return any;
}

// The longest leading decimal number; false when there is none.
bool parse_int(const char* s, int32_t& out) {
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(s, &end, 10);
  if (end == s) return false;
  if (n > INT32_MAX) n = INT32_MAX;
  if (n < INT32_MIN) n = INT32_MIN;
  out = static_cast<int32_t>(n);
  return true;
}

bool parse_float(const char* s, float& out) {
  char* end = nullptr;
  float x = std::strtof(s, &end);
  if (end == s) return false;
  out = x;
  return true;
}

// Cut toward zero, saturated so that an overflowing float stays defined.
int32_t float_to_int(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Types the token into v; the fields its type does not set keep their values.
void convert(const std::string& token, sfile_value& v) {
  const char* s = token.c_str();
  v.type = sfile_value_type(s);
  if (v.type == sfile_int) {
    parse_int(s, v.ival);
    v.fval = static_cast<float>(v.ival);
  } else if (v.type == sfile_float) {
    parse_float(s, v.fval);
    v.ival = float_to_int(v.fval);
  } else {
    v.sval = token;
  }
}

}  // namespace

int32_t sfile_value_type(const char* token) {
  int points = 0;
  for (const char* p = token; *p; ++p) {
    if (*p == '.') {
      if (++points > 1) return sfile_text;
    } else if (!(*p == '-' || (*p >= '0' && *p <= '9'))) {
      return sfile_text;
    }
  }
  return points == 1 ? sfile_float : sfile_int;
}

int sfile_section::read(std::FILE* file) { return file ? read_block(file, false) : 0; }

int sfile_section::read_settings(std::FILE* file) { return file ? read_block(file, true) : 0; }

int sfile_section::read_block(std::FILE* f, bool blanks_before_brace) {
  entry_list.clear();
  table_list.clear();
  if (!next_token(f, sfile_name_limit, block_name)) return 0;
  // A missing "{" is no error: the tokens that follow are the block's items.
  skip_space(f);
  if (take_char(f, '{')) skip_space(f);

  sfile_value work;  // carries the previous entry's other fields
  std::string item, token;
  for (;;) {
    if (!next_token(f, sfile_name_limit, item)) return 1;
    if (item[0] == '}') return 1;
    if (strcasecmp(item.c_str(), "data") == 0) {
      if (!read_table(f, blanks_before_brace)) return 1;
      continue;
    }
    if (!next_token(f, sfile_value_limit, token)) return 1;
    convert(token, work);
    entry_list.push_back({item, work});
  }
}

// A table: name, row and column counts, "{", the cells row by row, "}".
// False when the file ended inside it.
bool sfile_section::read_table(std::FILE* f, bool blanks_before_brace) {
  sfile_table t;
  if (!next_token(f, sfile_name_limit, t.name)) return false;
  int64_t rows = 0, cols = 0;
  bool counted = read_count(f, rows) && read_count(f, cols);
  if (counted) {
    // The block reader wants the brace right after the column count; the
    // settings reader also takes blanks before it.
    if (blanks_before_brace) skip_space(f);
    if (take_char(f, '{')) skip_space(f);
  }
  if (!counted || rows < 0 || cols < 0 || rows > max_table_cells || cols > max_table_cells ||
      rows * cols > max_table_cells)
    rows = cols = 0;
  t.rows = static_cast<int32_t>(rows);
  t.cols = static_cast<int32_t>(cols);

  std::string token;
  bool ended = false;
  for (int64_t i = 0; i < rows * cols; ++i) {
    if (!next_token(f, sfile_name_limit, token)) {
      ended = true;
      break;
    }
    sfile_value cell;
    convert(token, cell);
    t.cells.push_back(std::move(cell));
  }
  table_list.push_back(std::move(t));
  if (ended) return false;
  skip_space(f);
  if (take_char(f, '}')) skip_space(f);
  return true;
}
