#include "platform/particles/emitter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace particles {
namespace {

constexpr double max_step_ms = 20.0;  // keeps fast particles and drag stable
constexpr double deg_to_rad = 3.14159265358979323846 / 180.0;

uint64_t name_seed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h | 1;
}

uint64_t fresh_seed() {
  static uint64_t counter = static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  counter = counter * 6364136223846793005ull + 1442695040888963407ull;
  return counter | 1;
}

// A channel of a colour gradient, as std::lround rounds it: halves away from
// zero. The value lies between the channel's two ends (t in [0, 1]; the
// product and the sum round towards the ends, never past them), so in
// [0, 255], and is rounded by truncation, without the library call, which
// cost more than the rest of the particle.
uint32_t round_channel(double v) {
  const auto whole = static_cast<uint32_t>(v);
  return whole + (v - whole >= 0.5 ? 1u : 0u);
}

// The start and the change of each 8-bit channel of a colour gradient.
struct gradient {
  double start[4], change[4];

  gradient(uint32_t a, uint32_t b) {
    for (int k = 0; k < 4; ++k) {
      const double ca = (a >> (8 * k)) & 0xFF, cb = (b >> (8 * k)) & 0xFF;
      start[k] = ca;
      change[k] = cb - ca;
    }
  }

  // t in [0, 1].
  uint32_t at(double t) const {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out |= round_channel(start[k] + change[k] * t) << (8 * k);
    return out;
  }
};

// A particle's size over its life: the start plus the change times t.
struct size_ramp {
  double start, change, scale;

  size_ramp(double from, double to, double scale_) : start(from), change(to - from), scale(scale_) {}

  float at(double t) const { return static_cast<float>((start + change * t) * scale); }
};

// The frame shown after age ms at fps frames a second, cycling through the frames;
// worked out in double so that a fast rate over a long life cannot overflow.
uint32_t animated_frame(double age, double fps, size_t frames) {
  double shown = std::floor(age / 1000.0 * fps);
  if (!std::isfinite(shown)) return 0;
  // A whole number below 2^64: the integer remainder is fmod's, for less.
  if (shown >= 0 && shown < 18446744073709551616.0)
    return static_cast<uint32_t>(static_cast<uint64_t>(shown) % frames);
  return static_cast<uint32_t>(std::fmod(shown, static_cast<double>(frames)));
}

}  // namespace

emitter::emitter(std::shared_ptr<const emitter_def> d)
    : def(std::move(d)),
      direction(def->direction),
      scale(static_cast<float>(def->scale)),
      time(def->interval_start),
      seed_(name_seed(def->name)),
      rng_(seed_) {
  types.resize(def->types.size());
  for (size_t i = 0; i < def->types.size(); ++i) {
    const type_def& td = def->types[i];
    for (size_t f = 0; f < td.frames.size(); ++f) {
      MAGIC_TEXTURE tex;
      tex.frame = static_cast<int32_t>(f);
      tex.file = td.frames[f].c_str();
      tex.frame_width = td.frame_width;
      tex.frame_height = td.frame_height;
      types[i].textures.push_back(tex);
    }
  }
}

double emitter::uniform() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<double>(rng_ >> 11) * (1.0 / 9007199254740992.0);
}

void emitter::restart() {
  time = def->interval_start;
  stopped = false;
  rng_ = random_mode ? fresh_seed() : seed_;
  for (auto& t : types) {
    t.live.clear();
    t.emit_carry = 0;
  }
}

void emitter::stop() {
  stopped = true;
  for (auto& t : types) {
    t.live.clear();
    t.emit_carry = 0;
  }
}

bool emitter::in_interval() const {
  return !stopped && time >= def->interval_start && time <= def->interval_end;
}

void emitter::update(double ms) {
  if (stopped || !(ms > 0)) return;
  const double start = def->interval_start, end = def->interval_end;
  // A huge step cannot show more than a few intervals' worth of particles.
  ms = std::min(ms, 4.0 * (end - start) + 10000.0);
  while (ms > 0) {
    double h = std::min(ms, max_step_ms);
    if (time < end) h = std::min(h, end - time);
    if (h <= 0) h = std::min(ms, max_step_ms);
    step(h);
    ms -= h;
    if (loop_mode == 1 && time >= end) time = start;
  }
}

void emitter::step(double ms) {
  double t0 = time, t1 = time + ms;
  if (t1 > def->interval_start && t0 < def->interval_end) emit(t0, t1);
  age_particles(ms);  // particles born in this step move with it
  time = t1;
}

void emitter::age_particles(double ms) {
  double s = ms / 1000.0;
  for (size_t i = 0; i < types.size(); ++i) {
    const type_def& td = def->types[i];
    double keep = td.drag > 0 ? std::pow(1.0 - td.drag, s) : 1.0;
    // Moved and, past their life, left out in the same pass, the rest closing
    // up in order.
    auto& live = types[i].live;
    size_t kept = 0;
    for (size_t k = 0; k < live.size(); ++k) {
      particle& p = live[k];
      p.age += ms;
      p.vx = (p.vx + td.gravity_x * scale * s) * keep;
      p.vy = (p.vy + td.gravity_y * scale * s) * keep;
      p.x += p.vx * s;
      p.y += p.vy * s;
      p.angle += p.spin * s;
      if (p.age >= p.life) continue;
      if (kept != k) live[kept] = p;
      ++kept;
    }
    live.resize(kept);
  }
}

void emitter::emit(double t0, double t1) {
  for (size_t i = 0; i < types.size(); ++i) {
    const type_def& td = def->types[i];
    type_state& ts = types[i];
    int count = 0;
    for (const burst& b : td.bursts)
      if (b.time >= t0 && b.time < t1 && b.time >= def->interval_start) count += b.count;
    ts.emit_carry += td.rate * (t1 - t0) / 1000.0;
    int owed = static_cast<int>(ts.emit_carry);
    ts.emit_carry -= owed;
    spawn(static_cast<int>(i), count + owed);
  }
}

void emitter::spawn(int type_index, int count) {
  const type_def& td = def->types[type_index];
  auto& live = types[type_index].live;
  for (int n = 0; n < count && live.size() < static_cast<size_t>(max_particles); ++n) {
    particle p{};
    double heading = (direction + (uniform() - 0.5) * def->spread) * deg_to_rad;
    double speed = between(td.speed_min, td.speed_max) * scale;
    p.vx = -std::sin(heading) * speed;  // 0 degrees is up, counter-clockwise
    p.vy = -std::cos(heading) * speed;
    double r = def->area * scale * std::sqrt(uniform()), a = uniform() * 2 * 3.14159265358979;
    p.x = x + r * std::cos(a);
    p.y = y + r * std::sin(a);
    p.life = between(td.life_min, td.life_max);
    p.angle = between(td.angle_min, td.angle_max);
    p.spin = between(td.spin_min, td.spin_max);
    size_t frames = td.frames.size();
    p.frame = td.animate_fps > 0 ? 0 : static_cast<uint32_t>(uniform() * frames) % frames;
    live.push_back(p);
  }
}

void emitter::reserve_particles() {
  for (size_t i = 0; i < types.size(); ++i) {
    const type_def& td = def->types[i];
    double most = std::ceil(td.rate * td.life_max / 1000.0) + 1;
    for (const burst& b : td.bursts) most += b.count;
    const auto n = static_cast<size_t>(std::min(most, static_cast<double>(max_particles)));
    types[i].live.reserve(n);
    types[i].out.reserve(n);
  }
}

void emitter::fill_output(int type_index) {
  const type_def& td = def->types[type_index];
  type_state& ts = types[type_index];
  ts.out.resize(ts.live.size());
  const size_t frames = td.frames.size();
  const bool animated = td.animate_fps > 0;
  const gradient colour(td.colour_start, td.colour_end);
  const size_ramp size(td.size_start, td.size_end, scale);
  MAGIC_PARTICLE* o = ts.out.data();
  for (const particle& p : ts.live) {
    const double t = p.life > 0 ? std::min(p.age / p.life, 1.0) : 1.0;
    o->x = static_cast<float>(p.x);
    o->y = static_cast<float>(p.y);
    o->size = size.at(t);
    o->angle = static_cast<float>(p.angle);
    o->colour = colour.at(t);
    o->frame = animated ? animated_frame(p.age, td.animate_fps, frames) : p.frame;
    ++o;
  }
}

}  // namespace particles
