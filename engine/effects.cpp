#include "engine/effects.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/draw.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/particles/magic.h"

std::map<std::string, int32_t> effect_prototypes;
std::vector<effect_record> live_effects;

namespace {

constexpr float particle_units = 512.0f;

void load_template(const std::string& file_name) {
  std::string name = file_name.substr(0, file_name.size() - 4);
  std::string path = "particles\\" + file_name;
  int32_t file = 0;
  if (Magic_OpenFile(path.c_str(), &file) != MAGIC_SUCCESS) return;
  MAGIC_FIND_DATA found;
  Magic_FindFirst(file, &found, 2);
  int32_t em = 0;
  if (found.name && Magic_LoadEmitter(file, found.name, &em) == MAGIC_SUCCESS) {
    effect_prototypes[name] = em;
    Magic_Stop(em);
    Magic_SetEmitterPositionMode(em, 0);
    Magic_SetLoopMode(em, 2);
  }
  Magic_CloseFile(file);
}

int32_t start(const char* name, vec2 point, const float* factor, bool loop) {
  if (!name) return 0;
  auto it = effect_prototypes.find(name);
  if (it == effect_prototypes.end()) return 0;
  int32_t em = 0;
  if (Magic_DuplicateEmitter(it->second, &em) != MAGIC_SUCCESS) return 0;
  double i1 = Magic_GetInterval1(em), i2 = Magic_GetInterval2(em);
  effect_record r;
  r.handle = em;
  r.length = i2 - i1;
  r.scale = Magic_GetScale(em);
  Magic_SetEmitterPositionMode(em, 0);
  Magic_SetLoopMode(em, 2);
  if (factor) Magic_SetScale(em, r.scale * *factor);
  Magic_SetRandomMode(em, 1);
  if (loop) Magic_SetLoopMode(em, 1);
  r.timer.duration = static_cast<int32_t>(r.length);
  r.timer.start = game_clock;
  r.timer.delay = 0;
  r.timer.loop = loop ? 1 : 0;
  r.last = 0;
  r.loop = loop ? 1 : 0;
  Magic_SetEmitterPosition(em, point.x * particle_units, point.y * particle_units);
  Magic_Restart(em);
  Magic_SetPosition(em, i1);
  live_effects.push_back(r);
  return em;
}

// The picture of a particle's frame: registered under its file name less the
// four-character extension.
const texture* frame_texture(const MAGIC_TEXTURE& tex) {
  const std::string_view file(tex.file);
  return find_texture(file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string_view());
}

// The pictures of the particle frames found during one draw_effects, by the
// frame's file name, whose text every copy of a template shares. Textures are
// loaded, unloaded and reset only between frames, so a record found in this
// draw stays valid until its end; the next draw forgets them all.
class frame_pictures {
 public:
  void forget() { slots_.fill({}); }

  const texture* of(const MAGIC_TEXTURE& tex) {
    // Fibonacci hashing: the top bits of the product spread nearby addresses.
    const uint64_t key = reinterpret_cast<std::uintptr_t>(tex.file) * 0x9E3779B97F4A7C15ull;
    slot& s = slots_[key >> (64 - slot_bits)];
    if (s.file != tex.file) s = {tex.file, frame_texture(tex)};
    return s.picture;
  }

 private:
  struct slot {
    const char* file = nullptr;
    const texture* picture = nullptr;
  };
  static constexpr int slot_bits = 6;
  std::array<slot, 1 << slot_bits> slots_;
};

frame_pictures pictures;

void draw_type(platform::device* dev, int32_t em, int32_t type) {
  if (Magic_LockParticlesType(em, type) != MAGIC_SUCCESS) return;
  if (dev)
    dev->set_dest_blend(Magic_IsIntensive() ? platform::dest_blend::one
                                            : platform::dest_blend::inv_src_alpha);
  while (const MAGIC_PARTICLE* p = Magic_GetNextParticle()) {
    const MAGIC_TEXTURE* tex = Magic_GetTexture(p->frame);
    if (!tex || !tex->file) continue;
    bind_found_texture(pictures.of(*tex));  // every particle binds its picture
    float w = 2.0f * p->size / client_width * client_height / 768.0f;
    float h = tex->frame_width != 0 ? w * tex->frame_height / tex->frame_width : w;
    float cx = p->x / particle_units, cy = p->y / particle_units;
    draw_quad_rotated(rgba::from_argb(p->colour), cx - w / 2, cy - h / 2, w, h, cx, cy, p->angle);
  }
  if (dev) dev->set_dest_blend(platform::dest_blend::inv_src_alpha);
  Magic_UnlockParticlesType();
}

// The effect's emitter stops and goes back to the particle library.
void end_emitter(int32_t handle) {
  Magic_Stop(handle);
  Magic_UnloadEmitter(handle);
}

}  // namespace

bool load_effects() {
  live_effects.clear();
  effect_prototypes.clear();
  std::vector<std::string> files = platform::list_files("particles", "*.ptc");
  if (files.empty()) return false;
  for (const auto& f : files) load_template(f);
  return true;
}

int32_t start_effect(const char* name, vec2 point, bool loop) {
  return start(name, point, nullptr, loop);
}

int32_t start_effect_scaled(const char* name, vec2 point, float factor, bool loop) {
  return start(name, point, &factor, loop);
}

void set_effect_position(int32_t handle, vec2 point) {
  Magic_SetEmitterPosition(handle, point.x * particle_units, point.y * particle_units);
}

void set_effect_direction(int32_t handle, float degrees) {
  Magic_SetEmitterDirection(handle, degrees);
}

// One pass: the effects that ended are stopped and the rest close up in order,
// as stopping each one where it stands would leave them.
void update_effects() {
  size_t kept = 0;
  for (size_t i = 0; i < live_effects.size(); ++i) {
    effect_record& r = live_effects[i];
    double p = r.timer.progress();
    double previous = p < r.last ? 0.0 : r.last;
    // The float 0.999, as the progress is a float: the double 0.999 lies below
    // it and would stop an effect 1 ms early.
    if (p > 0.999f && !r.loop) {
      end_emitter(r.handle);
      continue;
    }
    if (std::fabs(p - previous) > 0.001) {
      Magic_Update(r.handle, (p - previous) * r.length);
      r.last = p;
    }
    if (kept != i) live_effects[kept] = r;
    ++kept;
  }
  live_effects.resize(kept);
}

namespace {

// Where the first record of a handle stands, or the size when none does.
// Handles are handed out counting up and records join at the end, so the list
// is in handle order unless the count came round: a search by halves, checked,
// and a walk when it misses.
size_t record_of(int32_t handle) {
  size_t low = 0, high = live_effects.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (live_effects[mid].handle < handle) low = mid + 1;
    else high = mid;
  }
  if (low < live_effects.size() && live_effects[low].handle == handle) return low;
  for (size_t i = 0; i < live_effects.size(); ++i)
    if (live_effects[i].handle == handle) return i;
  return live_effects.size();
}

// The records behind close up in one move of their bytes: vector::erase
// moves them one at a time, and effects from the middle of a list of a
// thousand are stopped every frame.
void erase_record(size_t i) {
  static_assert(std::is_trivially_copyable_v<effect_record>);
  std::memmove(&live_effects[i], &live_effects[i] + 1, (live_effects.size() - i - 1) * sizeof(effect_record));
  live_effects.pop_back();
}

}  // namespace

void stop_effect(int32_t handle) {
  end_emitter(handle);
  const size_t i = record_of(handle);
  if (i < live_effects.size()) erase_record(i);
}

void clear_effects() {
  for (const auto& r : live_effects) Magic_UnloadEmitter(r.handle);
  live_effects.clear();
}

void draw_effects() {
  platform::device* dev = platform::current_device();
  pictures.forget();
  for (const auto& r : live_effects) {
    if (!Magic_InInterval(r.handle)) continue;
    for (int32_t t = Magic_GetParticlesTypeCount(r.handle) - 1; t >= 0; --t) draw_type(dev, r.handle, t);
  }
  draw_colour = rgba();
}
