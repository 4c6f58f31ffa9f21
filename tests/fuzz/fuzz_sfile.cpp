// Fuzzes the ".s" block reader: every block of the input through the section
// reader, the first through the settings reader, with lookups of what was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/sfile.h"

namespace {

void look_up(const sfile_section& s) {
  // Unsigned, so the sums wrap instead of overflowing: only the lookups matter.
  volatile uint32_t sink = 0;
  for (const sfile_entry& e : s.entries())
    sink = sink + static_cast<uint32_t>(s.value(e.name.c_str()).ival);
  for (const sfile_table& t : s.tables()) {
    const int rows[] = {-1, 0, t.rows - 1, t.rows};
    const int cols[] = {-1, 0, t.cols - 1, t.cols};
    for (int r : rows)
      for (int c : cols) sink = sink + static_cast<uint32_t>(s.cell(t.name.c_str(), r, c).sval.size());
  }
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);

  if (std::FILE* f = fmemopen(text.data(), text.size(), "r")) {
    sfile_section s;
    for (int blocks = 0; blocks < 10000; ++blocks) {
      s.clear();
      if (!s.read(f)) break;
      look_up(s);
    }
    s.clear();
    std::fclose(f);
  }
  if (std::FILE* f = fmemopen(text.data(), text.size(), "r")) {
    sfile_section s;
    if (s.read_settings(f)) look_up(s);
    std::fclose(f);
  }
  return 0;
}
