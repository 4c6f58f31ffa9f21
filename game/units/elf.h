#pragma once
// The elf: the player's only worker. It walks to the cell of each job in its
// queue, builds or upgrades the tower there or fetches a pickup, and carries
// what it fetched home.
#include "engine/vec2.h"
#include "game/units/cgobj.h"
#include "game/units/elf_jobs.h"

struct elf : cgobj, elf_job_queue {
  explicit elf(vec2 point) : cgobj(point.x, point.y) {}

  void draw(int pass) override;
};
