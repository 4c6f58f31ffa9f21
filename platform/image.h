#pragma once
// Picture files (PNG, JPEG) decoded to 32-bit RGBA and turned into device textures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

struct image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// Decode a PNG or JPEG held in memory; the kind is told by the data's signature,
// not by a file name. False (and an empty image) for anything damaged or unknown.
bool decode_image(const uint8_t* data, size_t size, image& out);

// Read and decode a picture file (program path, mapped with host_path).
bool load_image(const std::string& program_path, image& out);

// Decode the file and create a texture of the current device at the file's own
// size. Returns 0, and leaves the sizes untouched, when there is no device, the
// file is missing or damaged, or the device refuses the texture.
texture_id create_texture_from_file(const std::string& program_path, int* width, int* height);

}  // namespace platform
