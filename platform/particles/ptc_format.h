#pragma once
// Parsed ".ptc" files: what an emitter is made of, before any simulation.
#include <cstdint>
#include <string>
#include <vector>

namespace particles {

struct burst {
  double time = 0;
  int count = 0;
};

struct type_def {
  std::string name;
  double rate = 0;
  std::vector<burst> bursts;
  double life_min = 0, life_max = 0;
  double speed_min = 0, speed_max = 0;
  double gravity_x = 0, gravity_y = 0;
  double drag = 0;
  double size_start = 16, size_end = 16;
  uint32_t colour_start = 0xFFFFFFFF, colour_end = 0xFFFFFFFF;
  double spin_min = 0, spin_max = 0;
  double angle_min = 0, angle_max = 0;
  int frame_width = 0, frame_height = 0;
  std::vector<std::string> frames;
  double animate_fps = 0;
  bool intensive = false;
};

struct emitter_def {
  std::string name;
  double interval_start = 0, interval_end = 0;
  double scale = 1;
  double direction = 0;
  double spread = 360;
  double area = 0;
  std::vector<type_def> types;
};

constexpr int max_emitters = 16;
constexpr int max_types = 8;
constexpr int max_frames = 16;
constexpr int max_bursts = 64;
constexpr int max_particles = 4096;
constexpr size_t max_name = 63;
// Interval times stay within this many ms either side of 0, so that an interval's
// length fits the program's 32-bit millisecond timers.
constexpr double max_interval_time = 1e8;
// A looping emitter wraps at least once per this many ms of the time it is given.
constexpr double min_interval_length = 1;

// Parses a whole file's text. False (and no emitters) when it is malformed.
bool parse_ptc(const std::string& text, std::vector<emitter_def>& out);

}  // namespace particles
