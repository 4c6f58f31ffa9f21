#include "platform/particles/magic.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/particles/emitter.h"

using particles::emitter;
using particles::emitter_def;

namespace {

constexpr long max_file_bytes = 1 << 20;

std::map<int32_t, std::vector<std::shared_ptr<const emitter_def>>> open_files;
// Found by handle many times a frame for every running effect.
using emitter_table = std::unordered_map<int32_t, std::unique_ptr<emitter>>;
emitter_table emitters;

// Unloaded copies, kept with their table entries and their particle storage
// for the next copy: effects come and go by the hundred every second. They
// wait by template, so that the next copy of a template gets storage already
// grown to what copies of that template use, and copies stop allocating.
std::unordered_map<const emitter_def*, std::vector<emitter_table::node_type>> spare_emitters;
std::size_t spare_count = 0;
constexpr std::size_t spare_limit = 4096;

// Handles count up from 1, so a stale handle misses until the count comes round
// again after 2^31 - 1 handles; then it starts over at 1, passing over the
// handles still alive. 0 (none) and negative values are never handed out.
int32_t next_handle = 1;

int32_t take_handle() {
  for (;;) {
    int32_t h = next_handle;
    next_handle = h == INT32_MAX ? 1 : h + 1;
    if (!emitters.count(h) && !open_files.count(h)) return h;
  }
}

// The locked type as the draw walks it: a particle and a texture are handed
// out many thousand times a frame. Its output and textures change only at the
// next lock, and unloading its emitter unlocks it.
struct locked_type {
  emitter* em = nullptr;
  const MAGIC_PARTICLE* next = nullptr;
  const MAGIC_PARTICLE* end = nullptr;
  const MAGIC_TEXTURE* textures = nullptr;
  size_t texture_count = 0;
  bool intensive = false;
} locked;

// The emitter found last: a frame's draw asks for one effect several times in a
// row. Unloading forgets it.
struct found_emitter {
  int32_t handle = 0;
  emitter* em = nullptr;
} last_found;

emitter* find(int32_t handle) {
  if (handle == last_found.handle && last_found.em) return last_found.em;
  auto it = emitters.find(handle);
  if (it == emitters.end()) return nullptr;
  last_found = {handle, it->second.get()};
  return last_found.em;
}

bool read_text(const char* path, std::string& out) {
  std::FILE* f = platform::open_file(path, "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    out.append(buf, n);
    if (static_cast<long>(out.size()) > max_file_bytes) {
      std::fclose(f);
      return false;
    }
  }
  std::fclose(f);
  return true;
}

int32_t add_emitter(std::unique_ptr<emitter> em) {
  int32_t h = take_handle();
  emitters[h] = std::move(em);
  return h;
}

// A copy of `source` under a new handle, in a spare entry of its template
// when there is one.
int32_t add_copy(const emitter& source) {
  auto spares = spare_emitters.find(source.def.get());
  if (spares == spare_emitters.end() || spares->second.empty()) {
    auto copy = std::make_unique<emitter>(source);
    copy->reserve_particles();
    return add_emitter(std::move(copy));
  }
  emitter_table::node_type entry = std::move(spares->second.back());
  spares->second.pop_back();
  --spare_count;
  *entry.mapped() = source;
  const int32_t h = take_handle();
  entry.key() = h;
  emitters.insert(std::move(entry));
  return h;
}

}  // namespace

int32_t Magic_OpenFile(const char* path, int32_t* file) {
  if (!path || !file) return MAGIC_ERROR;
  std::string text;
  std::vector<emitter_def> defs;
  if (!read_text(path, text) || !particles::parse_ptc(text, defs)) return MAGIC_ERROR;
  int32_t h = take_handle();
  auto& slot = open_files[h];
  for (auto& d : defs) slot.push_back(std::make_shared<const emitter_def>(std::move(d)));
  *file = h;
  return MAGIC_SUCCESS;
}

int32_t Magic_FindFirst(int32_t file, MAGIC_FIND_DATA* data, int32_t /*mode*/) {
  auto it = open_files.find(file);
  if (!data || it == open_files.end() || it->second.empty()) return MAGIC_ERROR;
  data->type = 2;
  data->name = it->second.front()->name.c_str();
  return MAGIC_SUCCESS;
}

int32_t Magic_LoadEmitter(int32_t file, const char* name, int32_t* out) {
  auto it = open_files.find(file);
  if (!name || !out || it == open_files.end()) return MAGIC_ERROR;
  for (const auto& def : it->second) {
    if (def->name == name) {
      *out = add_emitter(std::make_unique<emitter>(def));
      return MAGIC_SUCCESS;
    }
  }
  return MAGIC_ERROR;
}

int32_t Magic_CloseFile(int32_t file) {
  return open_files.erase(file) ? MAGIC_SUCCESS : MAGIC_ERROR;
}

int32_t Magic_DuplicateEmitter(int32_t handle, int32_t* copy) {
  emitter* em = find(handle);
  if (!em || !copy) return MAGIC_ERROR;
  *copy = add_copy(*em);
  return MAGIC_SUCCESS;
}

void Magic_UnloadEmitter(int32_t handle) {
  auto it = emitters.find(handle);
  if (it == emitters.end()) return;
  if (locked.em == it->second.get()) locked = {};
  if (last_found.handle == handle) last_found = {};
  if (spare_count < spare_limit) {
    const emitter_def* def = it->second->def.get();
    spare_emitters[def].push_back(emitters.extract(it));
    ++spare_count;
  } else {
    emitters.erase(it);
  }
}

void Magic_Stop(int32_t handle) {
  if (emitter* em = find(handle)) em->stop();
}

void Magic_Restart(int32_t handle) {
  if (emitter* em = find(handle)) em->restart();
}

void Magic_SetEmitterPositionMode(int32_t, int32_t) {
  // Particles always stay where they were born; the emitter alone moves.
}

void Magic_SetLoopMode(int32_t handle, int32_t mode) {
  if (emitter* em = find(handle)) em->loop_mode = mode;
}

void Magic_SetRandomMode(int32_t handle, int32_t mode) {
  if (emitter* em = find(handle)) em->random_mode = mode != 0;
}

double Magic_GetInterval1(int32_t handle) {
  emitter* em = find(handle);
  return em ? em->def->interval_start : 0.0;
}

double Magic_GetInterval2(int32_t handle) {
  emitter* em = find(handle);
  return em ? em->def->interval_end : 0.0;
}

float Magic_GetScale(int32_t handle) {
  emitter* em = find(handle);
  return em ? em->scale : 0.0f;
}

void Magic_SetScale(int32_t handle, float scale) {
  if (emitter* em = find(handle)) em->scale = scale;
}

void Magic_SetEmitterPosition(int32_t handle, float x, float y) {
  if (emitter* em = find(handle)) {
    em->x = x;
    em->y = y;
  }
}

void Magic_SetEmitterDirection(int32_t handle, float degrees) {
  if (emitter* em = find(handle)) em->direction = degrees;
}

void Magic_GetEmitterPosition(int32_t handle, float* x, float* y) {
  emitter* em = find(handle);
  *x = em ? static_cast<float>(em->x) : 0.0f;
  *y = em ? static_cast<float>(em->y) : 0.0f;
}

float Magic_GetEmitterDirection(int32_t handle) {
  emitter* em = find(handle);
  return em ? static_cast<float>(em->direction) : 0.0f;
}

void Magic_SetPosition(int32_t handle, double time) {
  if (emitter* em = find(handle)) em->time = time;
}

void Magic_Update(int32_t handle, double ms) {
  if (emitter* em = find(handle)) em->update(ms);
}

bool Magic_InInterval(int32_t handle) {
  emitter* em = find(handle);
  return em && em->in_interval();
}

int32_t Magic_GetParticlesTypeCount(int32_t handle) {
  emitter* em = find(handle);
  return em ? static_cast<int32_t>(em->types.size()) : 0;
}

int32_t Magic_LockParticlesType(int32_t handle, int32_t index) {
  emitter* em = find(handle);
  if (!em || index < 0 || index >= static_cast<int32_t>(em->types.size())) return MAGIC_ERROR;
  em->fill_output(index);
  const particles::type_state& type = em->types[index];
  locked.em = em;
  locked.next = type.out.data();
  locked.end = type.out.data() + type.out.size();
  locked.textures = type.textures.data();
  locked.texture_count = type.textures.size();
  locked.intensive = em->def->types[index].intensive;
  return MAGIC_SUCCESS;
}

bool Magic_IsIntensive() { return locked.intensive; }

const MAGIC_PARTICLE* Magic_GetNextParticle() {
  return locked.next != locked.end ? locked.next++ : nullptr;
}

const MAGIC_TEXTURE* Magic_GetTexture(uint32_t frame) {
  return frame < locked.texture_count ? &locked.textures[frame] : nullptr;
}

void Magic_UnlockParticlesType() { locked = {}; }

int32_t Magic_EmitterCount() { return static_cast<int32_t>(emitters.size()); }

void Magic_SetNextHandle(int32_t handle) { next_handle = handle > 0 ? handle : 1; }
