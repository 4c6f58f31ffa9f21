// Picture decoding must survive any bytes: damaged PNG or JPEG files come from the disk.
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::image img;
  if (platform::decode_image(data, size, img) && img.rgba.size() != size_t(img.width) * img.height * 4)
    __builtin_trap();
  return 0;
}
