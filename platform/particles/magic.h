#pragma once
// Our particle library: emitters loaded from ".ptc" files (see FORMAT.md),
// simulated only by the time the caller gives them, drawn by the caller through
// the lock / next-particle / unlock calls. Handles are 32-bit; 0 is none.
#include <cstdint>

enum : int32_t { MAGIC_SUCCESS = -1, MAGIC_ERROR = -2 };

struct MAGIC_FIND_DATA {
  int32_t type = 0;            // 2: an emitter
  const char* name = nullptr;  // the found emitter's name; valid while the file is open
};

struct MAGIC_PARTICLE {
  float x, y;       // particle units (logical x 512)
  float size;       // particle units
  float angle;      // degrees
  uint32_t colour;  // ARGB
  uint32_t frame;   // frame number for Magic_GetTexture
};

struct MAGIC_TEXTURE {
  int32_t frame = 0;
  const char* file = nullptr;  // picture file name such as "snow.png"
  int32_t frame_width = 0;     // pixels
  int32_t frame_height = 0;
};

int32_t Magic_OpenFile(const char* path, int32_t* file);
int32_t Magic_FindFirst(int32_t file, MAGIC_FIND_DATA* data, int32_t mode);
int32_t Magic_LoadEmitter(int32_t file, const char* name, int32_t* emitter);
int32_t Magic_CloseFile(int32_t file);

int32_t Magic_DuplicateEmitter(int32_t emitter, int32_t* copy);
void Magic_UnloadEmitter(int32_t emitter);
void Magic_Stop(int32_t emitter);
void Magic_Restart(int32_t emitter);

void Magic_SetEmitterPositionMode(int32_t emitter, int32_t mode);
void Magic_SetLoopMode(int32_t emitter, int32_t mode);  // 1 repeats the interval, 2 plays it once
void Magic_SetRandomMode(int32_t emitter, int32_t mode);
double Magic_GetInterval1(int32_t emitter);
double Magic_GetInterval2(int32_t emitter);
float Magic_GetScale(int32_t emitter);
void Magic_SetScale(int32_t emitter, float scale);
void Magic_SetEmitterPosition(int32_t emitter, float x, float y);
void Magic_SetEmitterDirection(int32_t emitter, float degrees);
// Where an emitter stands (particle units) and where it points; for tests.
void Magic_GetEmitterPosition(int32_t emitter, float* x, float* y);
float Magic_GetEmitterDirection(int32_t emitter);
void Magic_SetPosition(int32_t emitter, double time);
void Magic_Update(int32_t emitter, double ms);
bool Magic_InInterval(int32_t emitter);

int32_t Magic_GetParticlesTypeCount(int32_t emitter);
int32_t Magic_LockParticlesType(int32_t emitter, int32_t index);
bool Magic_IsIntensive();
const MAGIC_PARTICLE* Magic_GetNextParticle();
const MAGIC_TEXTURE* Magic_GetTexture(uint32_t frame);
void Magic_UnlockParticlesType();

// Number of emitters alive (templates and copies); for tests and leak checks.
int32_t Magic_EmitterCount();
// The handle the next emitter or file is offered (a positive value); for tests of
// the count coming round.
void Magic_SetNextHandle(int32_t handle);
