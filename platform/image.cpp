/*
 * Turns PNG or JPEG bytes into top-to-bottom RGBA rows and, on request, into a texture of the
 * current device. A path goes through read_whole_file into memory, decode_image picks a decoder by
 * signature, and the pixels land in the caller's image. Both libraries report fatal errors through
 * a callback that long-jumps back into the decoder, so failure ends as a plain false after the
 * library's structures are destroyed. Objects needing destruction are kept in job structs owned by
 * the calling function, outside the frames being jumped over.
 */
#include "platform/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/files.h"

namespace platform {
namespace {

// A hostile header must not make us allocate gigabytes or decode for minutes:
// our largest picture is a full screen; 64 MB of pixels is far beyond it.
constexpr int max_side = 16384;
constexpr size_t max_pixels = size_t(4096) * 4096;

// Sides are tested before the product, which is then at most 2^28 and cannot overflow size_t.
// 16384 x 1024 just passes; 16384 x 1025 does not.
bool size_ok(size_t w, size_t h) {
  return w > 0 && h > 0 && w <= max_side && h <= max_side && w * h <= max_pixels;
}

// The length test comes first, so a shorter buffer is never read past its end.
bool is_png(const uint8_t* d, size_t n) { return n >= 8 && png_sig_cmp(d, 0, 8) == 0; }
bool is_jpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// ---- PNG -------------------------------------------------------------------

struct png_source {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Feeds libpng from the buffer. As pos never passes size, the subtraction cannot wrap, whereas
// adding n to pos could.
void png_read_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<png_source*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void png_quiet_warning(png_structp, png_const_charp) {}
// libpng requires an error handler not to return; this one resumes at the setjmp in png_decode.
void png_quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Everything that outlives a longjmp lives outside the function that set it,
// so no destructor is skipped.
struct png_job {
  png_source src;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
};

bool png_decode(png_job& job, image& out) {
  // Errors raised by the libpng calls below come back here with a non-zero value. Nothing local is
  // read after the jump, only the return is taken.
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_set_read_fn(job.png, &job.src, png_read_memory);
  png_set_user_limits(job.png, max_side, max_side);
  png_read_info(job.png, job.info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(job.png, job.info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  if (!size_ok(w, h)) return false;
  // Everything to 8-bit RGBA.
  if (depth == 16) png_set_strip_16(job.png);
  // Each conversion applies to the formats that need it. A 4-bit grey picture without transparency
  // grows to 8 bits, then to three equal channels, then gains a 0xFF filler byte as alpha. Where
  // real alpha exists, the filler adds nothing.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job.png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job.png);
  if (png_get_valid(job.png, job.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(job.png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(job.png);
  png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  // The buffer is sized for four bytes a pixel, so a row of any other length would not fit the
  // pointers set below. A 100-pixel row must be 400 bytes.
  if (png_get_rowbytes(job.png, job.info) != size_t(w) * 4) return false;
  out.rgba.resize(size_t(w) * h * 4);
  job.rows.resize(h);
  // These point into out.rgba, which must not be resized again until the read is over.
  for (png_uint_32 y = 0; y < h; ++y) job.rows[y] = out.rgba.data() + size_t(y) * w * 4;
  png_read_image(job.png, job.rows.data());
  out.width = int(w);
  out.height = int(h);
  return true;
}

bool decode_png(const uint8_t* data, size_t size, image& out) {
  png_job job;
  job.src = {data, size, 0};
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_quiet_error, png_quiet_warning);
  if (!job.png) return false;
  job.info = png_create_info_struct(job.png);
  bool ok = job.info && png_decode(job, out);
  // Reached on success and failure alike; info is passed as null when its creation failed.
  png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
  return ok;
}

// ---- JPEG ------------------------------------------------------------------

struct jpeg_error_jump {
  // Must stay the first member: libjpeg knows only the address of mgr, and jpeg_fail casts that
  // back to the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<jpeg_error_jump*>(cinfo->err)->jump, 1);
}
void jpeg_quiet(j_common_ptr) {}

struct jpeg_job {
  jpeg_decompress_struct cinfo{};
  jpeg_error_jump err{};
  std::vector<uint8_t> line;
};

bool jpeg_decode(jpeg_job& job, const uint8_t* data, size_t size, image& out) {
  // Re-arms the buffer set in decode_jpeg, so later errors land in this frame while it is active.
  if (setjmp(job.err.jump)) return false;
  jpeg_mem_src(&job.cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&job.cinfo, TRUE) != JPEG_HEADER_OK) return false;
  // Checked before decompression starts: a progressive file buffers the whole picture.
  if (!size_ok(job.cinfo.image_width, job.cinfo.image_height)) return false;
  // Set after the header is read, because reading it fills in the defaults. Grey files come out as
  // RGB too.
  job.cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&job.cinfo);
  const unsigned w = job.cinfo.output_width, h = job.cinfo.output_height;
  if (!size_ok(w, h) || job.cinfo.output_components != 3) return false;
  out.rgba.resize(size_t(w) * h * 4);
  job.line.resize(size_t(w) * 3);
  while (job.cinfo.output_scanline < h) {
    // Taken before the read, which advances output_scanline itself.
    size_t y = job.cinfo.output_scanline;
    JSAMPROW row = job.line.data();
    if (jpeg_read_scanlines(&job.cinfo, &row, 1) != 1) return false;
    uint8_t* dst = out.rgba.data() + y * w * 4;
    // Spreads three bytes to four: pixel 5 goes from bytes 15-17 to 20-22, with opaque alpha at
    // 23.
    for (unsigned x = 0; x < w; ++x) {
      dst[x * 4 + 0] = job.line[x * 3 + 0];
      dst[x * 4 + 1] = job.line[x * 3 + 1];
      dst[x * 4 + 2] = job.line[x * 3 + 2];
      dst[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&job.cinfo);
  out.width = int(w);
  out.height = int(h);
  return true;
}

bool decode_jpeg(const uint8_t* data, size_t size, image& out) {
  jpeg_job job;
  // jpeg_std_error fills in the whole table, so the two overrides must follow it.
  job.cinfo.err = jpeg_std_error(&job.err.mgr);
  job.err.mgr.error_exit = jpeg_fail;
  job.err.mgr.output_message = jpeg_quiet;
  // Covers jpeg_create_decompress, which can itself fail before jpeg_decode sets its own jump.
  if (setjmp(job.err.jump)) {
    jpeg_destroy_decompress(&job.cinfo);
    return false;
  }
  jpeg_create_decompress(&job.cinfo);
  bool ok = jpeg_decode(job, data, size, out);
  jpeg_destroy_decompress(&job.cinfo);
  return ok;
}

bool read_whole_file(const std::string& program_path, std::vector<uint8_t>& bytes) {
  std::FILE* f = open_file(program_path, "rb");
  if (!f) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  // fread returns 0 at the end and on an error alike; only ferror tells them apart. An empty file
  // counts as read and is turned down by decode_image.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

// `data` must not point into out.rgba, which is cleared before decoding. The second clearing drops
// pixels left by a decode that failed halfway.
bool decode_image(const uint8_t* data, size_t size, image& out) {
  out = image{};
  bool ok = false;
  if (data && is_png(data, size)) ok = decode_png(data, size, out);
  else if (data && is_jpeg(data, size)) ok = decode_jpeg(data, size, out);
  if (!ok) out = image{};
  return ok;
}

bool load_image(const std::string& program_path, image& out) {
  std::vector<uint8_t> bytes;
  if (!read_whole_file(program_path, bytes)) {
    out = image{};
    return false;
  }
  return decode_image(bytes.data(), bytes.size(), out);
}

texture_id create_texture_from_file(const std::string& program_path, int* width, int* height) {
  device* dev = current_device();
  if (!dev) return 0;
  image img;
  if (!load_image(program_path, img)) return 0;
  texture_id id = dev->create_texture(img.width, img.height, img.rgba.data());
  if (id) {
    if (width) *width = img.width;
    if (height) *height = img.height;
  }
  return id;
}

}  // namespace platform
