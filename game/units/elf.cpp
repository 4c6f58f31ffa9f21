/*
 * Moves the elf along its path one leg at a time, completes its front job and draws it with what
 * it carries. A leg begins in start_step(), which records both ends and the facing, and repeated
 * walk() calls then interpolate between them until at_leg_end() holds. Drawing is not read-only:
 * it also lays tracks and stops a leftover work effect. The carried icons come from the shared
 * picked_types slots, which the marking of pickups fills.
 */
#include "game/units/elf.h"

#include <cmath>
#include <cstdio>

#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/timer.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"

namespace {

constexpr int32_t walk_anim_ms = 400;
constexpr int32_t track_period_ms = 120;
constexpr int32_t present_kind = 100;

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }


void draw_carried(float x, float y, rgba colour) {
  // Each marked pickup shifts the row left by 0.015: with three marked, h is 0.045 and the slots
  // land at -0.045, -0.005 and 0.035.
  const float h = static_cast<float>(picked_count) * 0.015f;
  for (int32_t s = 0; s < 3; ++s) {
    const int32_t kind = picked_types[s];
    if (kind == -1 || elf_carried_count <= s) continue;
    const float shift = 0.04f * static_cast<float>(s) - h;
    if (kind >= 0 && kind <= 4) {
      char name[8];
      std::snprintf(name, sizeof name, "bonus%d", static_cast<int>(kind));
      draw_texture_centered(name, colour, x + 0.01f + shift, y - 0.095f, 0.035f, 0.035f);
    } else if (kind == present_kind) {
      draw_sheet_frame(colour, "present_anim", x - 0.005f + shift, y - 0.11f, 0.035f, 0.035f, 6, 1, 6, 0.4f);
    }
  }
}

}  // namespace

elf::elf(vec2 point) : cgobj(point.x, point.y), leg_end(point), leg_start(point) {
  work_timer.set(0, false);
  walk_anim.set(walk_anim_ms, true);
  track_timer.set(track_period_ms, false);
}

// The work effect is left to the teardown, which clears every effect.
elf::~elf() { clear_jobs(); }

void elf::set_position(vec2 point) {
  x = point.x;
  y = point.y;
  leg_end = point;
}

bool elf::at_leg_end() const { return std::fabs(x - leg_end.x) < 0.01f && std::fabs(y - leg_end.y) < 0.01f; }

bool elf::pop_path_point(cell_xy& out) {
  if (path.empty()) return false;
  out = path.front();
  path.pop_front();
  return true;
}

void elf::start_step(vec2 point, cell_xy next, cell_xy current) {
  leg_start = position();
  leg_end = point;
  step = 0;
  step_timer.duration = static_cast<int32_t>(step_ms);
  step_timer.restart();
  direction = elf_direction(next.x - current.x, next.y - current.y);
}

void elf::walk() {
  // The last sub-step is not followed by another, which would carry the elf past leg_end. One call
  // advances at most one sub-step, so a slow frame delays the walk and skips nothing.
  if (step < steps - 1 && due(step_timer, 0.99999f)) {
    step_timer.duration = static_cast<int32_t>(step_ms);
    step_timer.restart();
    ++step;
  }
  const float n = static_cast<float>(steps);
  float q = step_timer.progress();
  if (!(q > 0.0f)) q = 0.0f;  // also the 0/0 of a timer read at its start
  // Halfway through sub-step 1 the factor is 1.5, so with three sub-steps a leg of 0.3 stands at
  // 0.15.
  x = leg_start.x + (leg_end.x - leg_start.x) / n * (static_cast<float>(step) + q);
  q = step_timer.progress();
  if (!(q > 0.0f)) q = 0.0f;
  y = leg_start.y + (leg_end.y - leg_start.y) / n * (static_cast<float>(step) + q);
}

void elf::clear_jobs() {
  jobs.clear();
  path.clear();
}

int32_t elf_direction(int32_t dx, int32_t dy) {
  // Indexed by sign(dx) + 1, then sign(dy) + 1.
  static constexpr int32_t table[3][3] = {{4, 3, 2}, {5, 0, 1}, {6, 7, 0}};
  // A step of (1, -1) reads table[2][0], which is 6; no movement reads the middle entry, 0.
  return table[sign(dx) + 1][sign(dy) + 1];
}

void elf_finish_job(elf& e) {
  if (!e.has_jobs()) return;
  // The job is a reference into the queue, so it must stay there until its tower and pickup have
  // been told.
  elf_job& job = e.current_job();
  if (job.tower) job.tower->set_type();
  if (job.item) job.item->hide();
  e.jobs.pop_front();
}

void elf::draw(int pass) {
  if (due(track_timer, 0.99f)) {
    add_trash(new CTrace(-1, {x, y + 0.01f}, direction));
    track_timer.restart();
  }
  if (working) return;  // the work effect shows instead
  if (effect) {
    stop_effect(effect);
    effect = 0;
  }
  const rgba colour(255, 255, 255, pass == 1 ? 255 : 100);
  draw_texture("enemy_sh", colour, x - 0.05f, y - 0.05f, 0.1f, 0.08f);
  float frame = walk_anim.progress();
  if (frame > 1.0f) frame = 1.0f;
  draw_sheet_frame_centered(0.12f, 0.12f, "elf", x, y - 0.026f, 8, 8, direction, frame, colour);
  draw_carried(x, y, colour);
}
