#pragma once
// One running emitter: its definition, where it stands, its time and its particles.
#include <memory>
#include <vector>

#include "platform/particles/magic.h"
#include "platform/particles/ptc_format.h"

namespace particles {

struct particle {
  double x, y, vx, vy;
  double age, life;
  double angle, spin;
  uint32_t frame;
};

struct type_state {
  std::vector<particle> live;
  double emit_carry = 0;  // fractional particles owed by the rate
  std::vector<MAGIC_TEXTURE> textures;
  std::vector<MAGIC_PARTICLE> out;  // filled when the type is locked
};

class emitter {
 public:
  explicit emitter(std::shared_ptr<const emitter_def> def);

  void restart();
  void stop();
  void update(double ms);
  bool in_interval() const;
  void fill_output(int type_index);
  // Room for as many particles of each type as its rate and bursts can have
  // alive at once, so that a running copy does not grow its storage step by step.
  void reserve_particles();

  std::shared_ptr<const emitter_def> def;
  std::vector<type_state> types;
  double x = 0, y = 0;
  double direction;
  float scale;
  double time;
  int loop_mode = 2;
  bool random_mode = false;
  bool stopped = false;

 private:
  void step(double ms);
  void age_particles(double ms);
  void emit(double t0, double t1);
  void spawn(int type_index, int count);
  double uniform();  // [0, 1)
  double between(double a, double b) { return a + (b - a) * uniform(); }

  uint64_t seed_;
  uint64_t rng_;
};

}  // namespace particles
