// A tutorial page from the disk: the reader must end, and keep the image name
// and the body within their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/match/help_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!f) return 0;
  help_page page = read_help_page(f);
  std::fclose(f);
  if (page.image.size() > help_image_max || page.body.size() > help_body_max) __builtin_trap();
  return 0;
}
