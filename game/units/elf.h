#pragma once
// The elf: the player's only worker. It walks to the cell of each job in its
// queue, builds or upgrades the tower there or fetches a pickup, and carries
// what it fetched home. The per-frame decisions (plan, work, go home, deliver)
// belong to the job cycle of the game scene; this is the record, its walking
// and its picture.
#include <cstdint>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/map/cell_xy.h"
#include "game/map/path.h"
#include "game/units/cgobj.h"
#include "game/units/elf_jobs.h"

struct elf : cgobj, elf_job_queue {
  cell_xy target;        // cell of the front job, stored when a path to it is planned
  uint8_t moving = 0;    // a path to the front job's cell has been planned
  uint8_t working = 0;   // doing the front job; the work timer runs
  vec2 leg_end;
  vec2 leg_start;
  ::path path;           // cells still to walk, front first
  timer work_timer;
  timer walk_anim;
  int32_t direction = 0;  // 0 down, clockwise to 7 down-right; the sheet row
  int32_t effect = 0;     // the running "stroika" effect, 0 when none
  timer step_timer{1, 0, 0, 0};
  float step_ms = 100.0f;  // one sub-step of a leg
  int32_t step = 0;
  int32_t steps = 3;  // sub-steps per leg
  timer track_timer;

  explicit elf(vec2 point);
  ~elf() override;
  elf(const elf&) = delete;
  elf& operator=(const elf&) = delete;

  void set_position(vec2 point);
  // Both differences to leg_end below 0.01.
  bool at_leg_end() const;
  // The front cell of the path into `out`, taken off; false (out untouched)
  // when the path is empty.
  bool pop_path_point(cell_xy& out);
  // A leg from here to `point`, the centre of `next`, facing from `current`.
  void start_step(vec2 point, cell_xy next, cell_xy current);
  // Moves along the leg; once every frame of the match.
  void walk();
  // Forgets the jobs and the path, so no job outlives the tower or pickup it names.
  void clear_jobs();

  void draw(int pass) override;
};

// The facing of a step between cells, by the signs of its differences. The
// elf's own table: its sheet's rows are not ordered as the monsters' headings.
int32_t elf_direction(int32_t dx, int32_t dy);

// Completes the front job: a build job's tower takes its next type, a fetch
// job's pickup leaves the ground (it stays listed until delivered). The job
// then leaves the queue; with an empty queue nothing happens.
void elf_finish_job(elf& e);
