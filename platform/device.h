#pragma once
// The 2-D device: what the program needs of a 3-D API to draw textured quads on
// the logical screen. Backends: OpenGL (the real window) and a recording null
// device for tests.
#include <cstdint>
#include <memory>

namespace platform {

struct vertex {
  float x, y, z;
  uint32_t colour;  // ARGB
  float u, v;
};
static_assert(sizeof(vertex) == 24, "vertex must be 24 bytes");

using texture_id = uint32_t;  // 0 is no texture

enum class coop_level { ok, lost, not_reset };

// Destination blend factor: the normal alpha blend, or additive for intensive particles.
enum class dest_blend { inv_src_alpha, one };

struct device_params {
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
};

class device {
 public:
  virtual ~device() = default;

  virtual coop_level test_cooperative_level() = 0;
  virtual void reset(const device_params& params) = 0;
  // Fixed state: orthographic 0..1.9999 x 0..1.49999 (y down), src-alpha /
  // inv-src-alpha blending, alpha test discarding alpha 0, texture times vertex
  // colour, nearest magnification, linear minification, no culling, depth off.
  virtual void setup_render_state() = 0;

  virtual void begin_scene() = 0;
  virtual void end_scene() = 0;
  virtual void clear(uint32_t argb) = 0;
  virtual void present() = 0;

  // rgba: width * height * 4 bytes, rows top to bottom. Returns 0 on failure.
  virtual texture_id create_texture(int width, int height, const uint8_t* rgba) = 0;
  virtual void release_texture(texture_id id) = 0;
  virtual void bind_texture(texture_id id) = 0;  // 0 unbinds: quads draw in vertex colour

  // One two-triangle strip of four vertices.
  virtual void draw_strip(const vertex v[4]) = 0;

  virtual void set_dest_blend(dest_blend blend) = 0;
  virtual void set_depth_enabled(bool enabled) = 0;
};

// The device every drawing call uses; null until one is installed.
device* current_device();
void set_current_device(device* d);

}  // namespace platform
