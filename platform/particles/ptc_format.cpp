/*
 * Turns the text of a particle file into emitter_def records, refusing the entire text at the
 * first bad line. parse_ptc walks the lines as a small state machine: outside, inside an emitter,
 * inside one of its types. tokens_of splits each line, and emitter_line or type_line stores its
 * values in the record at the back of the list. The list is handed to the caller only once the
 * last block is closed.
 */
#include "platform/particles/ptc_format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace particles {
namespace {

// A '#' cuts off the rest of the line; without one, find gives npos and the whole line is kept.
// Splitting on white space also drops a trailing carriage return. A blank line gives no tokens,
// and parse_ptc must skip it because the line readers use t[0] unchecked.
std::vector<std::string> tokens_of(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// The whole token must be a number, so "12ms" fails at *end. errno is cleared first, since strtod
// leaves an older error in place, and isfinite refuses the "inf" and "nan" that strtod accepts.
bool to_number(const std::string& s, double& out) {
  if (s.empty() || s.size() > 32) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (errno || *end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool to_colour(const std::string& s, uint32_t& out) {
  // Length and digits are checked by hand because strtoul alone would also take a sign or an "0x"
  // prefix.
  if (s.size() != 8) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  out = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16));
  return true;
}

bool name_ok(const std::string& s) { return !s.empty() && s.size() <= max_name; }

// Reads "keyword a b" pairs of numbers.
bool two(const std::vector<std::string>& t, double& a, double& b) {
  return t.size() == 3 && to_number(t[1], a) && to_number(t[2], b);
}
bool one(const std::vector<std::string>& t, double& a) {
  return t.size() == 2 && to_number(t[1], a);
}

// A repeated keyword replaces the earlier values, except burst, which adds one more. A refused
// line may already have changed ty, so the caller must then drop the result.
bool type_line(const std::vector<std::string>& t, type_def& ty, bool& has_life) {
  const std::string& k = t[0];
  if (k == "rate") return one(t, ty.rate) && ty.rate >= 0 && ty.rate <= 100000;
  if (k == "burst") {
    burst b;
    double count = 0;
    if (!two(t, b.time, count) || count < 0 || count > max_particles) return false;
    if (ty.bursts.size() >= static_cast<size_t>(max_bursts)) return false;
    // The range was checked above, so the cast cannot overflow; a fraction is cut off, 2.9 giving
    // 2.
    b.count = static_cast<int>(count);
    ty.bursts.push_back(b);
    return true;
  }
  if (k == "life") {
    has_life = two(t, ty.life_min, ty.life_max) && ty.life_min > 0 && ty.life_max >= ty.life_min;
    return has_life;
  }
  if (k == "speed") return two(t, ty.speed_min, ty.speed_max);
  if (k == "gravity") return two(t, ty.gravity_x, ty.gravity_y);
  if (k == "drag") return one(t, ty.drag) && ty.drag >= 0 && ty.drag <= 1;
  if (k == "size") return two(t, ty.size_start, ty.size_end);
  if (k == "colour")
    return t.size() == 3 && to_colour(t[1], ty.colour_start) && to_colour(t[2], ty.colour_end);
  if (k == "spin") return two(t, ty.spin_min, ty.spin_max);
  if (k == "angle") return two(t, ty.angle_min, ty.angle_max);
  if (k == "animate") return one(t, ty.animate_fps) && ty.animate_fps >= 0;
  if (k == "intensive") {
    double v = 0;
    if (!one(t, v) || (v != 0 && v != 1)) return false;
    ty.intensive = v == 1;
    return true;
  }
  if (k == "frames") {
    double w = 0, h = 0;
    // The size test comes first: it makes t[1] and t[2] exist and keeps t.size() - 3 from wrapping
    // below zero.
    if (t.size() < 4 || !to_number(t[1], w) || !to_number(t[2], h) || w < 1 || h < 1 ||
        w > 65536 || h > 65536 || t.size() - 3 > static_cast<size_t>(max_frames))
      return false;
    ty.frame_width = static_cast<int>(w);
    ty.frame_height = static_cast<int>(h);
    ty.frames.assign(t.begin() + 3, t.end());
    for (const auto& f : ty.frames)
      if (!name_ok(f)) return false;
    return true;
  }
  return false;
}

// For an interval, two() stores the values before the limits are tested: "interval 0 0.5" is
// refused because 0.5 is under the least length of 1.
bool emitter_line(const std::vector<std::string>& t, emitter_def& em) {
  const std::string& k = t[0];
  if (k == "interval")
    return two(t, em.interval_start, em.interval_end) &&
           em.interval_end - em.interval_start >= min_interval_length &&
           std::fabs(em.interval_start) <= max_interval_time &&
           std::fabs(em.interval_end) <= max_interval_time;
  if (k == "scale") return one(t, em.scale);
  if (k == "direction") return one(t, em.direction);
  if (k == "spread") return one(t, em.spread);
  if (k == "area") return one(t, em.area) && em.area >= 0;
  return false;
}

}  // namespace

bool parse_ptc(const std::string& text, std::vector<emitter_def>& out) {
  out.clear();
  std::vector<emitter_def> found;
  std::istringstream in(text);
  std::string line;
  enum { outside, in_emitter, in_type } where = outside;
  bool has_interval = false, has_life = false;
  while (std::getline(in, line)) {
    auto t = tokens_of(line);
    if (t.empty()) continue;
    if (where == outside) {
      if (t[0] != "emitter" || t.size() != 2 || !name_ok(t[1])) return false;
      if (found.size() >= static_cast<size_t>(max_emitters)) return false;
      found.emplace_back();
      found.back().name = t[1];
      // Cleared for each emitter, so that one cannot pass on the interval of the one before.
      has_interval = false;
      where = in_emitter;
    } else if (where == in_emitter) {
      // Looked up again on every line, because emplace_back may move the records.
      emitter_def& em = found.back();
      if (t[0] == "end" && t.size() == 1) {
        if (!has_interval || em.types.empty()) return false;
        where = outside;
      } else if (t[0] == "type") {
        if (t.size() != 2 || !name_ok(t[1]) || em.types.size() >= static_cast<size_t>(max_types))
          return false;
        em.types.emplace_back();
        em.types.back().name = t[1];
        has_life = false;
        where = in_type;
      } else {
        if (!emitter_line(t, em)) return false;
        if (t[0] == "interval") has_interval = true;
      }
    } else {
      type_def& ty = found.back().types.back();
      if (t[0] == "end" && t.size() == 1) {
        // Life and frames have no usable defaults, so a type cannot close without them.
        if (!has_life || ty.frames.empty()) return false;
        where = in_emitter;
      } else if (!type_line(t, ty, has_life)) {
        return false;
      }
    }
  }
  // Text that stops inside a block, or holds no emitter, is refused too.
  if (where != outside || found.empty()) return false;
  out = std::move(found);
  return true;
}

}  // namespace particles
