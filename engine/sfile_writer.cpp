#include "engine/sfile.h"

#include "platform/files.h"

void sfile_section::write(const std::string& path) const {
  std::FILE* f = platform::open_file(path, "w");
  if (!f) return;
  std::fprintf(f, "%s {\n", block_name.c_str());
  for (const sfile_entry& e : entry_list) {
    std::fprintf(f, "  %s ", e.name.c_str());
    switch (e.value.type) {
      case sfile_int: std::fprintf(f, "%d\n", e.value.ival); break;
      case sfile_float: std::fprintf(f, "%2.3f\n", static_cast<double>(e.value.fval)); break;
      case sfile_text: std::fprintf(f, "%s\n", e.value.sval.c_str()); break;
      default: break;  // an untyped entry writes only its key
    }
  }
  std::fprintf(f, "}\n");
  std::fclose(f);
}
