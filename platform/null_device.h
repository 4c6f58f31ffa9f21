#pragma once
// A device that draws nothing and records every call, so tests can assert what a
// frame did. Tests may set the cooperative level it reports.
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

struct recorded_call {
  enum kind_t {
    test_coop, reset, setup_state, begin, end, clear, present, create_texture,
    release_texture, bind_texture, draw, set_blend, set_depth
  } kind;
  texture_id texture = 0;       // bind, create, release; for draw the bound texture
  vertex v[4] = {};             // draw
  uint32_t colour = 0;          // clear
  dest_blend blend = dest_blend::inv_src_alpha;  // set_blend; for draw the blend in force
  bool flag = false;            // set_depth
  device_params params;         // reset
};

class null_device : public device {
 public:
  coop_level test_cooperative_level() override;
  void reset(const device_params& params) override;
  void setup_render_state() override;
  void begin_scene() override;
  void end_scene() override;
  void clear(uint32_t argb) override;
  void present() override;
  texture_id create_texture(int width, int height, const uint8_t* rgba) override;
  void release_texture(texture_id id) override;
  void bind_texture(texture_id id) override;
  void draw_strip(const vertex v[4]) override;
  void set_dest_blend(dest_blend blend) override;
  void set_depth_enabled(bool enabled) override;

  // Test controls and readings.
  coop_level level = coop_level::ok;
  bool fail_texture_creation = false;
  std::vector<recorded_call> calls;
  texture_id bound = 0;
  dest_blend blend = dest_blend::inv_src_alpha;
  int live_textures = 0;

  std::vector<recorded_call> draws() const;  // only the draw calls
  int count(recorded_call::kind_t k) const;
  void forget() { calls.clear(); }

 private:
  texture_id next_id_ = 1;
};

}  // namespace platform
