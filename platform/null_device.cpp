/*
 * Stands in for a real device by appending one recorded_call to `calls` for each device call, in
 * order. Alongside the log it keeps a small simulated state: cooperative level, bound texture,
 * blend and live texture count. Draws are stamped with the texture and blend in force, so a test
 * can check a draw without replaying what came before it.
 */
#include "platform/null_device.h"

namespace platform {
namespace {
recorded_call make(recorded_call::kind_t kind) {
  recorded_call c{};
  c.kind = kind;
  return c;
}
}  // namespace

coop_level null_device::test_cooperative_level() {
  calls.push_back(make(recorded_call::test_coop));
  return level;
}

void null_device::reset(const device_params& params) {
  recorded_call c = make(recorded_call::reset);
  c.params = params;
  calls.push_back(c);
  // Only not_reset is cured by a reset; any other level stays until a test changes it.
  if (level == coop_level::not_reset) level = coop_level::ok;
}

void null_device::setup_render_state() {
  calls.push_back(make(recorded_call::setup_state));
  // Changes the blend without logging a set_blend call; the bound texture is left alone.
  blend = dest_blend::inv_src_alpha;
}

void null_device::begin_scene() { calls.push_back(make(recorded_call::begin)); }
void null_device::end_scene() { calls.push_back(make(recorded_call::end)); }

void null_device::clear(uint32_t argb) {
  recorded_call c = make(recorded_call::clear);
  c.colour = argb;
  calls.push_back(c);
}

void null_device::present() { calls.push_back(make(recorded_call::present)); }

// A refused creation is still logged, with texture 0. Ids are not reused: after creating 1 and 2
// and releasing 1, the next is 3.
texture_id null_device::create_texture(int width, int height, const uint8_t* rgba) {
  recorded_call c = make(recorded_call::create_texture);
  if (fail_texture_creation || width <= 0 || height <= 0 || !rgba) {
    calls.push_back(c);
    return 0;
  }
  c.texture = next_id_++;
  calls.push_back(c);
  ++live_textures;
  return c.texture;
}

void null_device::release_texture(texture_id id) {
  recorded_call c = make(recorded_call::release_texture);
  c.texture = id;
  calls.push_back(c);
  // Releasing 0 is logged but leaves the live count alone.
  if (id) --live_textures;
  if (bound == id) bound = 0;
}

void null_device::bind_texture(texture_id id) {
  // The reference holds only until `calls` grows again, so the record is filled before anything
  // else is appended.
  recorded_call& c = calls.emplace_back();
  c.kind = recorded_call::bind_texture;
  c.texture = id;
  bound = id;
}

// The frame's most frequent calls are recorded in place.
void null_device::draw_strip(const vertex v[4]) {
  recorded_call& c = calls.emplace_back();
  c.kind = recorded_call::draw;
  c.texture = bound;
  c.blend = blend;
  for (int i = 0; i < 4; ++i) c.v[i] = v[i];
}

void null_device::set_dest_blend(dest_blend b) {
  recorded_call& c = calls.emplace_back();
  c.kind = recorded_call::set_blend;
  c.blend = b;
  blend = b;
}

void null_device::set_depth_enabled(bool enabled) {
  recorded_call c = make(recorded_call::set_depth);
  c.flag = enabled;
  calls.push_back(c);
}

// Returns copies, which stay valid after forget() empties the log.
std::vector<recorded_call> null_device::draws() const {
  std::vector<recorded_call> out;
  for (const auto& c : calls)
    if (c.kind == recorded_call::draw) out.push_back(c);
  return out;
}

int null_device::count(recorded_call::kind_t k) const {
  int n = 0;
  for (const auto& c : calls) n += c.kind == k;
  return n;
}

}  // namespace platform
