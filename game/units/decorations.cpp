/*
 * Creates, ages and draws pictures that decorate the screen. Objects enter one of two lists
 * through add_trash or add_sleep; an update pass then moves each one and drops it once its
 * lifetime has run out, and a draw pass works out its fade or position from the timer's progress.
 * Both lists share the same template code. The sleigh stands apart: its drawing function also
 * restarts its reindeer's timers, so it needs no update call.
 */
#include "game/units/decorations.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/draw.h"

std::vector<std::unique_ptr<CTrash>> trash_list;
std::vector<std::unique_ptr<CSleep>> sleep_list;

namespace {

constexpr int32_t trace_ms = 2000;
constexpr int32_t boss_trace_ms = 3000;
constexpr int32_t storm_flake_ms = 3000;

// White at the integer part of `level` * 255; the level is kept within 0..1.
rgba white_at(double level) {
  // Written as a negated test so that NaN also becomes 0. The product is truncated: level 0.5
  // gives 127.
  if (!(level > 0)) level = 0;
  if (level > 1) level = 1;
  return rgba(255, 255, 255, uint8_t(level * 255));
}

struct trace_look {
  const char* sprite;
  float size;
  float lift;  // the centre sits this far above the point
};

const trace_look* look_of(int32_t kind) {
  static const trace_look looks[] = {
      {"sled_elf", 0.04f, 0.014f},   {"sled_gremlin", 0.045f, 0.007f}, {"sled_gnom", 0.045f, 0.0f},
      {"sled", 0.05f, 0.0f},         {"sled_troll", 0.07f, 0.006f},
  };
  if (kind < -1 || kind > 3) return nullptr;
  // Kind -1 sits at index 0, so kind 3 reads looks[4], the largest sled.
  return &looks[kind + 1];
}

// One pass: each object is updated once and the ones that ran out are dropped
// right after their last update; the rest close up in order.
template <class T>
void update_list(std::vector<std::unique_ptr<T>>& list) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The object is held here during its update. kept never passes i, so no object still to be
    // visited is overwritten: if the second of five runs out, the third moves to slot 1 and the
    // list ends with four.
    std::unique_ptr<T> item = std::move(list[i]);
    if (!item) continue;
    item->update();
    if (!item->ran_out()) list[kept++] = std::move(item);
  }
  list.resize(kept);
}

template <class T>
void draw_list(std::vector<std::unique_ptr<T>>& list) {
  for (auto& item : list) item->draw();
}

}  // namespace

bool CTrash::ran_out() {
  float p = lifetime.progress();
  return p >= 1.0f || p > 0.999f;
}

CTrace::CTrace(int32_t kind_, vec2 point, int32_t direction_)
    : direction(direction_), kind(kind_), x(point.x), y(point.y) {
  lifetime.set(kind == 3 ? boss_trace_ms : trace_ms, false);
}

void CTrace::draw() {
  float p = lifetime.progress();
  set_draw_colour(white_at(1.0f - p));
  const trace_look* look = look_of(kind);
  if (!look) return;
  // The rotation is about the centre, while the sprite is placed by its corner: for kind 3 at y
  // 0.5 the centre is at 0.494 and the top at 0.459.
  float cx = x, cy = y - look->lift, h = look->size / 2;
  draw_sprite_rotated(cx - h, cy - h, cx, cy, look->sprite, look->size, look->size,
                      180.0f - 45.0f * float(direction));
}

spark::spark(vec2 point, int32_t duration_ms) : x(point.x), y(point.y) {
  lifetime.set(duration_ms, false);
}

void spark::draw() {
  float p = lifetime.progress();
  // Half a sine wave: dark at both ends, brightest at p = 0.5.
  draw_texture("spark", white_at(std::sin(3.14159 * p)), x, y, 0.02f, 0.02f);
}

CSleep::CSleep(vec2 point) : x(point.x), y(point.y) {
  lifetime.set(storm_flake_ms, false);
  angle = float(std::rand() % 360);
  // 2 to 11 thirtieths, so about 0.067 to 0.367.
  size = float(std::rand() % 10 + 2) * 0.033333335f;
}

void CSleep::draw() {
  float p = lifetime.progress();
  set_draw_colour(white_at(1.0f - p * p));
  draw_sprite_rotated(x, y, x, y, "snow_03", size, size, angle);
}

SimpleSnow::SimpleSnow() {
  std::snprintf(name, sizeof name, "sneg_0%d", std::rand() % 4 + 1);
  sway_dir = 1.0f;
  // Start and target are equal, so the flake falls straight until the first 20 ms leg ends.
  x = x_from = x_to = float(std::rand() % 200) * 0.01f;
  y0 = float(std::rand() % 1000) * -0.001f;
  sway.set(20, false);
  speed = float(std::rand() % 900 + 100) * 0.001f;
  // Slower flakes live longer: a draw of 18000 at speed 0.5 gives 36000 ms.
  lifetime.set(int32_t(float(std::rand() % 4000 + 18000) / speed), false);
}

void SimpleSnow::update() {
  float q = sway.progress();
  if (q >= 1.0f || q > 0.999f) {
    sway_dir = float(std::rand() % 3 - 1);
    int32_t d = int32_t(float(std::rand() % 900 + 300) * speed);
    // The new leg starts where the old one ended, so the flake does not jump.
    x_from = x_to;
    // The factor is 1/19000: a 300 ms leg moves about 0.016. Distance grows with duration, so
    // sideways speed is the same for all swaying flakes.
    x_to = x_to + float(d) * sway_dir * 0.000052631578f;
    sway.set(d, false);
    // Read again after the restart; the old value near 1 would put the flake at the end of its new
    // leg.
    q = sway.progress();
  }
  x = x_from + q * (x_to - x_from);
}

void SimpleSnow::draw() {
  float s = speed * 0.04f;
  float p = lifetime.progress();
  draw_texture(name, rgba(), x - s / 2, y0 + 3.0f * p - s / 2, s, s);
}

void add_trash(CTrash* t) {
  // The list deletes the object later, so it must come from new and the caller must not delete it.
  if (t) trash_list.emplace_back(t);
}

void add_sleep(CSleep* s) {
  if (s) sleep_list.emplace_back(s);
}

void update_trash() { update_list(trash_list); }
void update_sleeps() { update_list(sleep_list); }
void draw_trash() { draw_list(trash_list); }
void draw_sleeps() { draw_list(sleep_list); }
void clear_trash() { trash_list.clear(); }
void clear_sleeps() { sleep_list.clear(); }

// 1 ms long and over since the clock's start, so the first draw starts every
// reindeer at once.
::timer reindeer_timers[reindeer_count] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
int32_t reindeer_rows[reindeer_count] = {};

namespace {
constexpr int32_t reindeer_run_ms = 1100;
constexpr float sleigh_size = 0.15f;

struct offset {
  float dx, dy;
};
// The second pair repeats the first, moved by 0.1 and 0.062.
constexpr offset reindeer_places[reindeer_count] = {
    {0.235f, 0.137f}, {0.2f, 0.167f}, {0.335f, 0.199f}, {0.3f, 0.229f}};
}  // namespace

void draw_sleigh_decoration(float x, float y) {
  for (int i = 0; i < reindeer_count; ++i) {
    ::timer& t = reindeer_timers[i];
    float p = t.progress();
    if (p >= 1.0f || p > 0.99f) {
      t.set(reindeer_run_ms, false);  // starts after the pause chosen last time
      // Must follow set: the pause drawn here is meant for the next run, not this one.
      t.set_delay(std::rand() % 5000 + 1000);
      reindeer_rows[i] = std::rand() % 2;
    }
  }
  // Drawn before the reindeer, so they lie over the sleigh where they overlap.
  draw_texture("sanki", rgba(), x + 0.01f, y, sleigh_size, sleigh_size);
  for (int i = 0; i < reindeer_count; ++i)
    draw_sheet_frame_centered(sleigh_size, sleigh_size, "oleni", x + reindeer_places[i].dx,
                              y + reindeer_places[i].dy, 8, 3, reindeer_rows[i],
                              reindeer_timers[i].progress(), rgba());
}
