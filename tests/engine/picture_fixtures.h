/*
 * Writes small PNG and JPEG files and raw byte files into a temporary folder, so that tests of
 * picture loading need no stored images. A test makes a scratch folder, builds pixels with
 * solid(), writes them through file() and hands the program the same folder in its own spelling.
 * The writers take plain slash paths, and the folder goes with everything in it when the object
 * leaves scope.
 */
#pragma once
// Tiny picture files written by the tests themselves, and a scratch folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace fixtures {

// A fresh folder under the system's temporary folder, removed at the end.
struct scratch_folder {
  std::string path;
  scratch_folder() {
    char tmpl[] = "/tmp/frostmarrow-test-XXXXXX";
    path = ::mkdtemp(tmpl) ? tmpl : "/tmp";
  }
  ~scratch_folder() {
    // With an error_code, remove_all reports failure through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // The folder written as the program writes folders: Windows-style, ending in "\\".
  std::string program_folder() const { return path + "\\"; }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// w x h pixels of one RGBA colour, optionally with a differently coloured top-left pixel.
inline std::vector<uint8_t> solid(int w, int h, uint32_t rgba, uint32_t corner = 0) {
  // Bytes run R, G, B, A from the top-left pixel, whatever the machine's byte order: 0xFF000080
  // gives FF 00 00 80. A corner of 0 means no special corner.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    uint32_t c = (i == 0 && corner) ? corner : rgba;
    px[i] = uint8_t(c >> 24);
    px[i + 1] = uint8_t(c >> 16);
    px[i + 2] = uint8_t(c >> 8);
    px[i + 3] = uint8_t(c);
  }
  return px;
}

inline bool write_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows go out top first, w * 4 bytes apart, so rgba must hold at least w * h * 4 bytes.
  for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + size_t(y) * w * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// RGB pixels (3 bytes each), high quality so colours come back close.
inline bool write_jpeg(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which therefore has to be set before this call.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3);
  for (int x = 0; x < w; ++x) {
    row[x * 3] = r;
    row[x * 3 + 1] = g;
    row[x * 3 + 2] = b;
  }
  // One row serves the whole picture; jpeg_write_scanlines moves next_scanline on and so ends the
  // loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return true;
}

inline std::vector<uint8_t> read_bytes(const std::string& path) {
  std::vector<uint8_t> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    // An int, so that a byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
  }
  return out;
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    // An empty vector may have a null data(), yet the file is still created or emptied.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

inline void write_text(const std::string& path, const std::string& text) {
  write_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace fixtures
