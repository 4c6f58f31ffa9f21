#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/sfile.h"
#include "platform/files.h"

namespace {
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* format, ...) {
  char buf[64];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n > 0) out.append(buf, std::min<size_t>(n, sizeof buf - 1));
}
}  // namespace

void sfile_section::write(const std::string& path) const {
  // Built whole, then put in place at once: the player's settings file is never
  // left half written.
  std::string out = block_name + " {\n";
  for (const sfile_entry& e : entry_list) {
    out += "  " + e.name + " ";
    switch (e.value.type) {
      case sfile_int: append(out, "%d\n", e.value.ival); break;
      case sfile_float: append(out, "%2.3f\n", static_cast<double>(e.value.fval)); break;
      case sfile_text: out += e.value.sval + "\n"; break;
      default: break;  // an untyped entry writes only its key
    }
  }
  out += "}\n";
  platform::replace_file(path, out);
}
