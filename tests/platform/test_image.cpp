/*
 * Checks that encoded pictures decode to four bytes per pixel in red, green, blue, alpha order,
 * and that bad input is refused without leaving pixels behind. Inputs are made on the spot: a PNG
 * is written through libpng, or a fixture writes a file, and some tests then alter its bytes
 * before decoding. The decoder is driven both from memory and from a path, and the texture tests
 * go one step further, from a path to a device. The current device is shared by the whole program,
 * so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <vector>

#include "engine/picture_fixtures.h"
#include "platform/image.h"
#include "platform/null_device.h"

namespace {

// A PNG in any colour type, written through libpng's own expansion rules in reverse.
std::vector<uint8_t> png_bytes(int w, int h, int colour_type, int depth, int interlace,
                               const std::vector<uint8_t>& raw_rows, const png_color* palette = nullptr,
                               int palette_size = 0, const png_byte* trns = nullptr, int trns_size = 0) {
  // Holds the file only while this function runs; the bytes are read back into a vector before the
  // folder object goes.
  fixtures::scratch_folder dir;
  std::string path = dir.file("x.png");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, depth, colour_type, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency have to be set before png_write_info, which writes the chunks that
  // come ahead of the pixel data.
  if (palette) png_set_PLTE(png, info, palette, palette_size);
  if (trns) png_set_tRNS(png, info, trns, trns_size, nullptr);
  png_write_info(png, info);
  // Rows are packed without padding and all equally long, so the length follows from the total: 12
  // bytes for one row of two 16-bit RGB pixels give a stride of 12. The height must not be zero.
  const size_t stride = raw_rows.size() / h;
  std::vector<png_bytep> rows(h);
  // libpng takes row pointers that are not const, though writing only reads through them.
  for (int y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(raw_rows.data() + y * stride);
  // Writes the whole picture at once, including the seven passes of an interlaced one, so the
  // caller supplies plain rows in either case.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the stream; reading the file back any earlier could miss its tail.
  std::fclose(f);
  return fixtures::read_bytes(path);
}

// Packs red into the highest byte and alpha into the lowest, so the bytes 1, 2, 3, 4 read as
// 0x01020304 on any host. The coordinates are not checked against the picture's size.
uint32_t pixel(const platform::image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST(Image, PngKindsAllComeOutAsRgba) {
  const png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
  // The table is shorter than the palette; entry 1 has no value in it and therefore stays opaque,
  // which gives 0x0000FFFF for the second pixel.
  const png_byte trns[1] = {0};  // palette entry 0 fully transparent
  struct row {
    const char* what;
    std::vector<uint8_t> file;
    uint32_t first, second;  // pixels (0, 0) and (1, 0)
  };
  // Kinds without alpha must come out with FF in the last byte. In the 1-bit row, 0x40 is 01
  // followed by padding, so the first pixel is black and the second is 1, widened to 255. The
  // 16-bit samples are stored high byte first: 1, 0 is 0x0100, which comes down to 1 in eight
  // bits.
  const std::vector<row> rows = {
      {"rgba", png_bytes(2, 1, PNG_COLOR_TYPE_RGBA, 8, 0, {1, 2, 3, 4, 5, 6, 7, 8}), 0x01020304, 0x05060708},
      {"rgb", png_bytes(2, 1, PNG_COLOR_TYPE_RGB, 8, 0, {1, 2, 3, 4, 5, 6}), 0x010203FF, 0x040506FF},
      {"gray", png_bytes(2, 1, PNG_COLOR_TYPE_GRAY, 8, 0, {9, 200}), 0x090909FF, 0xC8C8C8FF},
      {"gray alpha", png_bytes(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0, {9, 7, 200, 100}), 0x09090907,
       0xC8C8C864},
      {"gray 1 bit", png_bytes(2, 1, PNG_COLOR_TYPE_GRAY, 1, 0, {0x40}), 0x000000FF, 0xFFFFFFFF},
      {"rgb 16 bit", png_bytes(2, 1, PNG_COLOR_TYPE_RGB, 16, 0, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}),
       0x010203FF, 0x040506FF},
      {"palette with transparency",
       png_bytes(2, 1, PNG_COLOR_TYPE_PALETTE, 8, 0, {0, 1}, palette, 2, trns, 1), 0xFF000000,
       0x0000FFFF},
      {"interlaced", png_bytes(2, 1, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, {1, 2, 3, 4, 5, 6, 7, 8}),
       0x01020304, 0x05060708},
  };
  for (const auto& r : rows) {
    platform::image img;
    // An assertion, since the pixel reads below would index an empty buffer after a failed decode.
    ASSERT_TRUE(platform::decode_image(r.file.data(), r.file.size(), img)) << r.what;
    EXPECT_EQ(img.width, 2) << r.what;
    EXPECT_EQ(img.height, 1) << r.what;
    EXPECT_EQ(pixel(img, 0, 0), r.first) << r.what;
    EXPECT_EQ(pixel(img, 1, 0), r.second) << r.what;
  }
}

TEST(Image, PngKeepsItsOwnSizeAndRowOrder) {
  fixtures::scratch_folder dir;
  auto px = fixtures::solid(3, 5, 0x102030FF, 0xFF0000FF);
  ASSERT_TRUE(fixtures::write_png(dir.file("p.png"), 3, 5, px));
  platform::image img;
  ASSERT_TRUE(platform::load_image(dir.program_folder() + "p.png", img));
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 5);
  EXPECT_EQ(img.rgba, px);
}

// JPEG is lossy, so colours may be off by up to 3, but it carries no alpha and that must be
// exactly 255. Neither 7 nor 3 is a multiple of the 8-pixel block, so the padding of the blocks
// has to be left out of the result.
TEST(Image, JpegDecodesOpaqueWithCloseColours) {
  fixtures::scratch_folder dir;
  ASSERT_TRUE(fixtures::write_jpeg(dir.file("j.jpg"), 7, 3, 200, 40, 90));
  platform::image img;
  ASSERT_TRUE(platform::load_image(dir.file("j.jpg"), img));
  EXPECT_EQ(img.width, 7);
  EXPECT_EQ(img.height, 3);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    EXPECT_NEAR(img.rgba[i], 200, 3);
    EXPECT_NEAR(img.rgba[i + 1], 40, 3);
    EXPECT_NEAR(img.rgba[i + 2], 90, 3);
    EXPECT_EQ(img.rgba[i + 3], 255);
  }
}

TEST(Image, TheKindIsToldByContentNotByName) {
  fixtures::scratch_folder dir;
  ASSERT_TRUE(fixtures::write_jpeg(dir.file("really_jpeg.png"), 2, 2, 0, 0, 0));
  platform::image img;
  EXPECT_TRUE(platform::load_image(dir.file("really_jpeg.png"), img));
}

// Every cut of a valid file, and every single flipped byte, must come back without a crash.
TEST(Image, DamagedFilesNeverCrash) {
  fixtures::scratch_folder dir;
  ASSERT_TRUE(fixtures::write_png(dir.file("p.png"), 9, 7, fixtures::solid(9, 7, 0x11223344, 0x55667788)));
  ASSERT_TRUE(fixtures::write_jpeg(dir.file("j.jpg"), 9, 7, 10, 20, 30));
  for (const char* name : {"p.png", "j.jpg"}) {
    const std::vector<uint8_t> good = fixtures::read_bytes(dir.file(name));
    ASSERT_FALSE(good.empty());
    // The length passed is n, so the cuts run from no bytes at all up to one byte short of the
    // whole file.
    for (size_t n = 0; n < good.size(); ++n) {
      platform::image img;
      // A late cut may still decode or may fail; both are accepted. What must hold is that the
      // buffer matches the stated size on success, and that the picture stays empty on failure.
      if (platform::decode_image(good.data(), n, img)) {
        EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4) << name << " cut " << n;
      } else {
        EXPECT_TRUE(img.rgba.empty());
        EXPECT_EQ(img.width, 0);
      }
    }
    for (size_t i = 0; i < good.size(); ++i) {
      // Starts from the good bytes each time, so exactly one byte is wrong in each try.
      std::vector<uint8_t> bad = good;
      // XOR with a value other than zero changes any byte: FF becomes 5A, and 00 becomes A5.
      bad[i] ^= 0xA5;
      platform::image img;
      if (platform::decode_image(bad.data(), bad.size(), img)) {
        EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4) << name << " byte " << i;
      }
    }
  }
  platform::image img;
  EXPECT_FALSE(platform::decode_image(nullptr, 0, img));
  EXPECT_FALSE(platform::load_image(dir.file("absent.png"), img));
}

TEST(Image, AHugeDeclaredSizeIsRefused) {
  // A valid header claiming 100000 x 100000 pixels, and no data behind it.
  std::vector<uint8_t> good = png_bytes(1, 1, PNG_COLOR_TYPE_RGBA, 8, 0, {1, 2, 3, 4});
  // IHDR width and height sit at bytes 16..23; the CRC then no longer matches either.
  for (int i = 0; i < 2; ++i) {
    // 100000 is 0x000186A0, written high byte first; the first round sets the width at 16 to 19,
    // the second the height at 20 to 23. At four bytes a pixel that would ask for 40 GB.
    good[16 + i * 4] = 0;
    good[17 + i * 4] = 0x01;
    good[18 + i * 4] = 0x86;
    good[19 + i * 4] = 0xA0;
  }
  platform::image img;
  EXPECT_FALSE(platform::decode_image(good.data(), good.size(), img));
}

TEST(Image, TextureCreationNeedsADeviceAndAGoodFile) {
  fixtures::scratch_folder dir;
  ASSERT_TRUE(fixtures::write_png(dir.file("p.png"), 4, 2, fixtures::solid(4, 2, 0xFFFFFFFF)));
  // Values no picture can have, so the checks below can tell whether a failed call wrote to them.
  int w = -1, h = -1;
  platform::set_current_device(nullptr);
  EXPECT_EQ(platform::create_texture_from_file(dir.file("p.png"), &w, &h), 0u);
  platform::null_device dev;
  platform::set_current_device(&dev);
  EXPECT_EQ(platform::create_texture_from_file(dir.file("absent.png"), &w, &h), 0u);
  EXPECT_EQ(w, -1);
  // The unreadable file has to be noticed before the device is asked for anything.
  EXPECT_EQ(dev.count(platform::recorded_call::create_texture), 0);
  EXPECT_NE(platform::create_texture_from_file(dir.file("p.png"), &w, &h), 0u);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  dev.fail_texture_creation = true;
  // Set back after the successful call, to show that a refusal by the device leaves the width
  // alone too.
  w = -1;
  EXPECT_EQ(platform::create_texture_from_file(dir.file("p.png"), &w, &h), 0u);
  EXPECT_EQ(w, -1);
  // The device is a local variable, so the shared pointer must be cleared before it goes out of
  // scope.
  platform::set_current_device(nullptr);
}

}  // namespace

TEST(Image, AJpegDeclaringTooManyPixelsIsRefusedBeforeDecoding) {
  // 9000 x 9000 is within the side limit but far past the pixel budget; a
  // progressive file of that size would otherwise be buffered whole.
  fixtures::scratch_folder dir;
  ASSERT_TRUE(fixtures::write_jpeg(dir.file("big.jpg"), 8, 8, 10, 20, 30));
  std::vector<uint8_t> bytes = fixtures::read_bytes(dir.file("big.jpg"));
  bool patched = false;
  // Looks for the start-of-frame marker, FF C0 for baseline or FF C2 for progressive. Two length
  // bytes and one precision byte follow it, so the height begins 5 bytes after the marker's start
  // and the width 7. The loop bound keeps i + 8 inside the file.
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      // 9000 is 0x2328, stored as 23 then 28; both sides together claim 81 million pixels.
      bytes[i + 5] = 9000 >> 8;  // height
      bytes[i + 6] = 9000 & 0xFF;
      bytes[i + 7] = 9000 >> 8;  // width
      bytes[i + 8] = 9000 & 0xFF;
      patched = true;
      break;
    }
  }
  // Without this, a file in which no frame header was found would be decoded at its real size and
  // fail below for a misleading reason.
  ASSERT_TRUE(patched);
  platform::image img;
  EXPECT_FALSE(platform::decode_image(bytes.data(), bytes.size(), img));
  EXPECT_TRUE(img.rgba.empty());
}
