#include "game/match/elf_cycle.h"

#include <cstddef>

#include "engine/effects.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/elf.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"

namespace {

bool tutorial_on_first_map() { return help_on && current_map == 0; }

cell_xy cell_of(vec2 point) { return grid->cell_from_point(point); }

vec2 centre(cell_xy c) { return grid->cell_centre(c.x, c.y); }

void show_finish_pages() {
  if (tutorial_on_first_map()) {
    show_help("data\\help\\4_elf_complete.s");
    if (tower_list.size() == 3) show_help("data\\help\\5_monsters.s");
  }
  if (current_map == 1) show_help("data\\help\\10_settower_two.s");
}

// The work timer ran out: the front job is done, and the elf steps out in
// front of the tower it built, or stays on the cell of what it fetched.
void finish_work(elf& e) {
  show_finish_pages();
  ::tower* built = e.has_jobs() ? e.current_job().tower : nullptr;
  cell_xy c = cell_of(e.position());
  if (built) {
    c = {c.x + 1, c.y + 1};
  } else if (e.has_jobs()) {
    ++elf_carried_count;
  }
  e.set_position(centre(c));
  e.working = 0;
  e.moving = 0;
  if (built) {
    if (!selected_tower) selected_tower = built;
    built->active = 1;
  }
  elf_finish_job(e);
}

void start_work(elf& e) {
  e.working = 1;
  e.effect = start_effect("stroika", e.position(), true);
  ::tower* t = e.current_job().tower;
  if (!t) return;  // a fetch: the timer ran out long ago, it ends next frame
  play_sound("build.ogg", sound_volume, false);
  t->active = 0;
  e.work_timer.set(animation_elf, false);
}

// The first picked and fetched item goes into the store; then the pick state
// is cleared, so the player may pick again at once.
void deliver_one() {
  for (std::size_t i = 0; i < click_list.size(); ++i) {
    click* c = click_list[i];
    if (!c->is_queued()) continue;
    collect_bonus(*c);
    delete c;
    click_list.erase(click_list.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  elf_carried_count = 0;
  picked_count = 0;
  for (int32_t& slot : picked_types) slot = -1;
}

void plan_at_leg_end(elf& e) {
  const cell_xy c = cell_of(e.position());
  if (e.has_jobs()) {
    const elf_job& job = e.current_job();
    const cell_xy jc = cell_of({job.x, job.y});
    if (!e.moving) {
      find_path(c, jc, true, e.path);
      e.target = jc;
      e.moving = 1;
    }
    if (c == jc) start_work(e);
  } else if (c == elf_home) {
    if (e.effect) {
      stop_effect(e.effect);
      e.effect = 0;
    }
    deliver_one();
  } else {
    find_path(c, elf_home, true, e.path);
  }
}

void take_next_cell(elf& e) {
  cell_xy next;
  if (!e.pop_path_point(next)) return;
  const cell_xy here = cell_of(e.position());
  grid->mark_at(centre(next));
  e.start_step(centre(next), next, here);
}

}  // namespace

void run_pickup_pass(bool may_pick) {
  for (std::size_t i = 0; i < click_list.size();) {
    click* c = click_list[i];
    c->pick_up(may_pick);
    if (grid) grid->mark_at(c->position());
    if (c->is_waiting_for_elf()) {
      if (the_elf) the_elf->add_job({c->x, c->y, nullptr, c});
      c->set_queued();
    }
    if (c->is_hidden_unpicked()) {
      delete c;
      click_list.erase(click_list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void run_elf_pass() {
  elf* e = the_elf;
  if (!e || !grid) return;
  if (e->working) {
    if (due(e->work_timer, 0.99f)) finish_work(*e);
  } else if (e->at_leg_end()) {
    plan_at_leg_end(*e);
    take_next_cell(*e);
  }
  e->walk();
  grid->mark_at(e->position());
}
