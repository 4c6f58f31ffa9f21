// A working tower keeps or picks a target among the monsters' records, turns
// toward it one notch at a time, runs its wind or sound emitter and fires the
// shots of its family when its pause is over.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/effects.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/combat/shots.h"
#include "game/match/match_state.h"
#include "game/units/tower.h"

namespace {

// The ways of firing; a type's family is fixed by its place in the tree.
enum class family { none, single, twin, triple, rocket, laser, wind, lightning, noise, sound_cone };

struct family_row {
  family kind;
  bool must_face;  // fires only while facing its target; otherwise the shot is lost
  bool snaps;      // faces the target at once after firing
};

family_row family_of(int32_t type) {
  switch (type) {
    case 1: case 11: case 111: case 1110: return {family::single, false, true};
    case 12: case 121: case 1210: return {family::twin, false, true};
    case 13: case 131: case 1310: return {family::triple, false, true};
    case 112: case 1120: return {family::rocket, true, false};
    case 113: case 1130: return {family::laser, true, false};
    case 122: case 1220: return {family::wind, true, false};
    case 123: case 1230: return {family::lightning, false, true};
    case 132: case 1320: return {family::noise, false, false};
    case 133: case 1330: return {family::sound_cone, true, false};
    default: return {family::none, false, false};
  }
}

const char* single_sound(int32_t type) {
  if (type == 1) return "snowball.ogg";
  if (type == 11) return "snowball1.ogg";
  return "snowball1u.ogg";
}

// Due: started, and over or nearly so.
bool due(timer& t) {
  float p = t.progress();  // 0 before the start
  return p > 0.99f;
}

int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// (u, v) turned by `degrees` about the z axis, as drawing turns a picture.
vec2 rotated(vec2 offset, float degrees) {
  float a = degrees * 3.14159265f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

void play(const char* name) { play_sound(name, sound_volume, false); }

// Ranges are measured on the map, where a vertical step is 1.23 times longer.
float iso_distance(vec2 from, const float to[3]) {
  float dx = to[0] - from.x, dy = to[1] - from.y;
  return std::sqrt(dx * dx + 1.5129f * dy * dy);
}

// The plainly nearest record among those in range, 0 when none is. The
// plainly nearest of all may stand just above or below the tower, out of
// range: taking it would hold the tower's fire while others walk inside.
uint32_t nearest_in_range(const ::world& w, vec2 base, float radius) {
  float best = 0;
  uint32_t found = 0;
  for (const MyEntity& e : w.entities) {
    if (e.id == 0 || iso_distance(base, e.pos) > radius) continue;
    float dx = e.pos[0] - base.x, dy = e.pos[1] - base.y, dz = e.pos[2];
    float d = dx * dx + dy * dy + dz * dz;
    if (found == 0 || d < best) {
      best = d;
      found = e.id;
    }
  }
  return found;
}

}  // namespace

void tower::update() {
  if (type == 0 || !active) return;
  shot.damage = saturate(static_cast<double>(base_damage) * damage_multiplier);

  const float base[3] = {x, y, 0.0f};
  target_id = world->exists(target_id);
  if (target_id == 0) target_id = world->find_nearest(base);
  const MyEntity* e = world->find(target_id);
  if (!e) return;
  const vec2 target(e->pos[0], e->pos[1]);
  const float ez = e->pos[2];

  // Out of range, the next target is the nearest in range; it is tested
  // again next frame.
  if (iso_distance({x, y}, e->pos) > radius) {
    target_id = nearest_in_range(*world, {x, y}, radius);
    return;
  }

  if (due(turn_timer)) turn_toward(target);
  if (due(effect_timer)) {
    run_emitters(target);
    effect_timer.restart();
  }
  // The sheet replays in every frame the tower may fire, even when it does not.
  if (due(shot_anim) && due(fire_timer)) shot_anim.restart();
  if (due(fire_timer)) {
    fire(target, ez);
    fire_timer.restart();
  }
}

void tower::turn_toward(vec2 target) {
  vec2 n(target.x - x, target.y - y);
  n.set_length(1.0f);
  int32_t w;
  if (n.x > 0) w = n.y > 0 ? 7 : 5;
  else w = n.y > 0 ? 1 : 3;
  if (n.y > 0.967f) w = 0;
  if (n.y < -0.967f) w = 4;
  if (n.x > 0.967f) w = 6;
  if (n.x < -0.967f) w = 2;
  wanted_dir = w;

  // One notch the short way round; exactly opposite, it stays.
  int32_t g = std::abs(wanted_dir - dir);
  if (g < 8 - g) {
    if (dir < wanted_dir) ++dir;
    else if (dir > wanted_dir) --dir;
  } else if (g > 8 - g) {
    if (dir < wanted_dir) --dir;
    else if (dir > wanted_dir) ++dir;
  }
  if (dir == 8) dir = 0;
  if (dir == -1) dir = 7;
  turn_timer.restart();
}

void tower::run_emitters(vec2 target) {
  const char* name = nullptr;
  if (type == 122 || type == 1220) name = "wind";
  else if (type == 133 || type == 1330) name = "sound";
  if (!name) return;
  int32_t handle = start_effect_scaled(name, {x, y - 0.07f}, scale, false);
  if (handle) set_effect_direction(handle, angle_between({0.0f, -1.0f}, {target.x - x, target.y - (y - 0.09f)}));
  if (type == 122 || type == 1220) play("coldtower.ogg");
}

void tower::fire(vec2 target, float ez) {
  const family_row f = family_of(type);
  if (f.kind == family::none) return;
  if (f.must_face && dir != wanted_dir) return;  // this period's shot is lost

  const vec2 base(x, y);
  const vec2 launch(x, y - 0.07f);
  const vec2 offset = vec2::sub(target, base);
  switch (f.kind) {
    case family::single:
      world->add_action(new BulletSnowBall<MyEntity>(launch, target, shot, radius));
      play(single_sound(type));
      break;
    case family::twin:
      for (float a : {-7.5f, 7.5f})
        world->add_action(new BulletSnowBall<MyEntity>(launch, vec2::add(base, rotated(offset, a)), shot, radius));
      play("snowball2.ogg");
      break;
    case family::triple: {
      // Each aim turns on from the one before.
      vec2 aim = rotated(offset, -10.0f);
      for (int i = 0; i < 3; ++i) {
        if (i > 0) aim = rotated(aim, 10.0f);
        world->add_action(new BulletSnowBall<MyEntity>(launch, vec2::add(base, aim), shot, radius));
      }
      play("snowball3.ogg");
      break;
    }
    case family::laser:
      world->add_action(new BulletLaser<MyEntity>(launch, target, shot));
      play("laser.ogg");
      break;
    case family::lightning: {
      hitdata splash = shot;
      splash.poisson = splash.colding = splash.stopped = splash.shock = 0;
      world->add_action(new BulletLight<MyEntity>({x, y - 0.1f}, target, shot, splash, animation, scale));
      play("electro_up.ogg");
      break;
    }
    case family::noise:
      world->add_action(new BulletNoiseSplash<MyEntity>(base, shot, radius, scale));
      play("poisson.ogg");
      break;
    case family::wind:
      world->add_action(new BulletFire<MyEntity>(launch, target, shot, radius));
      break;
    case family::sound_cone:
      world->add_action(new BulletFire<MyEntity>(launch, target, shot, radius));
      play("sound.ogg");
      break;
    case family::rocket: {
      float dist = std::sqrt(offset.x * offset.x + offset.y * offset.y + ez * ez);
      start_effect("rocket_smoke", launch, false);
      int32_t flight_ms = saturate(static_cast<double>(static_cast<float>(animation) * dist));
      world->add_action(new BulletRocket<MyEntity>(launch, target, shot, 0.25f * dist, flight_ms, scale,
                                                   type == 1120 ? 1 : 0));
      break;
    }
    case family::none:
      break;
  }
  if (f.snaps) dir = wanted_dir;
}
