#include "game/units/snowman.h"

#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/input.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/combat/shots.h"
#include "game/match/match_state.h"
#include "game/units/click_rect.h"

namespace {

constexpr int sheet_frames = 21;  // 8 columns by 3 rows, row by row

}  // namespace

snowman::snowman(vec2 point) : cgobj(point.x, point.y) {
  place_click_rect(rect, x, y);
  world = &combat_world;
  // No shock: the snowman only chills, freezes and poisons.
  shot.damage = snowman_weapon.damage;
  shot.poisson = snowman_weapon.poisson;
  shot.colding = snowman_weapon.colding;
  shot.stopped = snowman_weapon.stopped;
  radius = snowman_weapon.radius;
  cycle_timer.set(snowman_weapon.pause, false);
  cycle_timer.expire();
  cooldown_timer.set(10, false);
  act_timer.set(10, false);
}

bool snowman::is_mouse_over() const { return mouse_in_rect(rect); }

void update_snowman() {
  if (the_snowman) the_snowman->update();
}

void snowman::update() {
  target_id = world->exists(target_id);
  // Between activations the cycle stays run out, so this picks every frame.
  if (due(cycle_timer, 0.999f)) target_id = world->pick_random_in_radius({x, y}, radius);
  // Without a monster in reach it neither wakes nor throws.
  if (!target_id) return;
  const MyEntity* target = world->find(target_id);
  const vec2 aim(target->pos[0], target->pos[1]);

  if (left_released() && cooldown_timer.progress() > 0.9999f && cycle_timer.progress() > 0.999f &&
      is_mouse_over())
    wake();

  // The act is over once its time is up and the cycle running then has ended.
  if (due(act_timer, 0.999f) && due(cycle_timer, 0.999f)) return;
  if (cycle_timer.progress() > 0.6f && !threw_first) {
    throw_from({x - 0.03f, y - 0.04f}, aim);
    threw_first = 1;
  }
  if (cycle_timer.progress() > 0.8f && !threw_second) {
    throw_from({x + 0.04f, y - 0.04f}, aim);
    threw_second = 1;
  }
  if (due(cycle_timer, 0.999f)) {
    cycle_timer.restart();
    threw_first = 0;
    threw_second = 0;
  }
}

void snowman::wake() {
  cooldown_timer.duration = snowman_wait;
  cooldown_timer.restart();
  act_timer.duration = snowman_act;
  act_timer.restart();
  cycle_timer.restart();
  threw_first = 0;
  threw_second = 0;
  if (zzz_effect) {
    stop_effect(zzz_effect);
    zzz_effect = 0;
  }
}

void snowman::throw_from(vec2 from, vec2 aim) {
  world->add_action(new BulletSnowBall<MyEntity>(from, aim, shot, radius));
}

void snowman::draw(int pass) {
  (void)pass;
  draw_texture("shadow", rgba(), x - 0.0209f - 0.066728f, y - 0.0106f - 0.0439f, 0.133456f, 0.0878f);
  // The throw plays once a cycle; the balls leave at frames 12 and 16.
  float p = due(cycle_timer, 0.99f) ? 0.0f : cycle_timer.progress();
  draw_sheet_frame(rgba(), "snowman", x - 0.075f, y - 0.12f, 0.15f, 0.1761f, 8, 3, sheet_frames, p);
}
