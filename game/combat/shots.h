#pragma once
// Shots: the running actions that towers and the snowman add to the combat
// world. The creator allocates a shot and hands it to combat_world.add_action;
// from then on the world updates it once a frame, the scene draws it, and the
// world deletes it after an update that cleared `alive`. Each shot keeps its own
// copy of the payload it was made with. Deleting a shot releases no effect or
// sound: the end of a match clears those separately.
//
// All points are logical screen coordinates; only x and y matter.
#include <cstdint>
#include <vector>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/combat/world.h"

// A snowball flying 2.0 units in 5000 ms toward the aim; it hits the first live
// record whose box holds it (edges included) and ends there, beyond its range
// (iso distance from start) or when the flight is done.
template <class Entity>
struct BulletSnowBall : action<Entity> {
  BulletSnowBall(vec2 start, vec2 aim, const hitdata& payload, float range);
  void update(std::vector<Entity>& entities) override;
  void draw() override;  // nothing: the ball is its effect

  ::timer flight;
  vec2 start;
  vec2 end;  // start + 2.0 toward the aim; start itself for a zero-length aim
  vec2 pos;
  hitdata payload;
  float range = 0;
  int32_t effect = 0;  // the looping "snowball" effect
};

// A beam that hits the first live record whose box strictly holds the target,
// shows its arched trail of sparks in its one draw and ends there.
template <class Entity>
struct BulletLaser : action<Entity> {
  BulletLaser(vec2 start, vec2 target, const hitdata& payload);
  void update(std::vector<Entity>& entities) override;
  void draw() override;

  vec2 start;
  vec2 target;
  hitdata payload;
  float near = 0.08f;  // beam points this close to the start get no spark
  uint8_t hit = 0;
  float lift = 0.12f;  // how far the inner control points are raised
};

// A bolt drawn for its life time. It strikes the first live record whose box
// strictly holds the target with the status ticks only (damage 0) and drops a
// lightning splash there that brings the damage.
template <class Entity>
struct BulletLight : action<Entity> {
  BulletLight(vec2 start, vec2 target, const hitdata& hit_payload, const hitdata& splash_payload,
              int32_t life_ms, float splash_scale);
  void update(std::vector<Entity>& entities) override;
  void draw() override;

  vec2 start;
  vec2 target;
  hitdata hit_payload;
  hitdata splash_payload;
  uint8_t hit = 0;
  ::world* home = &combat_world;  // where the splash goes
  ::timer life;
  float splash_scale = 1;
};

// An area hit: at its first update it starts its effect and hits every live
// record closer than the radius (plain distance), the damage falling linearly
// to 0 at the radius and the status ticks in full. It ends 200 ms later.
template <class Entity>
struct area_hit : action<Entity> {
  area_hit(const char* effect_name, vec2 centre, const hitdata& payload, float radius,
           float scale);
  void update(std::vector<Entity>& entities) override;
  void draw() override;  // nothing: the area is its effect

  const char* effect_name;
  vec2 centre;
  hitdata payload;
  float radius = 0;
  uint8_t done = 0;
  float scale = 1;
  ::timer life;
  uint8_t pending = 1;
};

template <class Entity>
struct BulletNoiseSplash : area_hit<Entity> {
  BulletNoiseSplash(vec2 centre, const hitdata& payload, float radius, float scale);
};

// Radius splash_radius, read when the splash is made.
template <class Entity>
struct BulletLightSplash : area_hit<Entity> {
  BulletLightSplash(vec2 centre, const hitdata& payload, float scale);
};

// Radius splash_radius_rocket, read when the splash is made.
template <class Entity>
struct BulletRocketSplash : area_hit<Entity> {
  BulletRocketSplash(vec2 centre, const hitdata& payload, float scale);
};

// A cone of fire: once, every live record within the radius whose heading from
// the apex lies within 15 degrees of the cone's is hit. Headings are compared as
// plain numbers from 0 to 360, so a cone pointing near straight up misses
// records just across the vertical. Lives 200 ms.
template <class Entity>
struct BulletFire : action<Entity> {
  BulletFire(vec2 origin, vec2 aim, const hitdata& payload, float radius);
  void update(std::vector<Entity>& entities) override;
  void draw() override;  // nothing: the tower shows the flame

  vec2 origin;
  hitdata payload;
  float radius = 0;
  uint8_t done = 0;
  vec2 direction;  // unit vector toward the aim; zero for a zero-length aim
  ::timer life;
};

// A rocket on an arc above the straight line to its target; on landing it drops
// a rocket splash there, whether or not anything stands on it.
template <class Entity>
struct BulletRocket : action<Entity> {
  BulletRocket(vec2 start, vec2 target, const hitdata& payload, float height, int32_t flight_ms,
               float splash_scale, uint8_t variant);
  void update(std::vector<Entity>& entities) override;
  void draw() override;

  vec2 point_at(float t) const;  // on the arc, t from 0 to 1

  ::timer flight;
  vec2 start;
  vec2 target;
  hitdata payload;
  float height = 0;
  ::world* home = &combat_world;  // where the splash goes
  int32_t effect = 0;   // the looping "rocket_stars" trail; 0 once stopped
  uint32_t sound = 0;   // source playing "missle_start.ogg"; 0 when none
  float splash_scale = 1;
  uint8_t variant = 0;  // 1 "rocket1", 0 "rocket0"
};

extern template struct BulletSnowBall<MyEntity>;
extern template struct BulletLaser<MyEntity>;
extern template struct BulletLight<MyEntity>;
extern template struct area_hit<MyEntity>;
extern template struct BulletNoiseSplash<MyEntity>;
extern template struct BulletLightSplash<MyEntity>;
extern template struct BulletRocketSplash<MyEntity>;
extern template struct BulletFire<MyEntity>;
extern template struct BulletRocket<MyEntity>;
