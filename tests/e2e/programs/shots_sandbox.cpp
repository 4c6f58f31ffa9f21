// Every shot kind fired again and again at still targets in the real window,
// with the sleigh and sparkles. Run from the assets folder. The lanes, top to
// bottom: snowballs and lasers, fire cones and noise, lightning bolts and
// rockets; the sleigh stands in the top-left corner, sparkles along the bottom.
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/combat/shots.h"
#include "game/combat/world.h"
#include "game/units/decorations.h"

namespace {

struct target {
  vec2 at;
  int kind;  // monster sheet
  int facing;
};

// Still targets: far more life than the shots can take while the sandbox runs.
const target targets[] = {
    {{0.80f, 0.50f}, 0, 2},  // snowballs
    {{1.80f, 0.50f}, 1, 2},  // laser
    {{0.80f, 0.80f}, 2, 2},  // fire cone
    {{1.80f, 0.80f}, 3, 2},  // noise
    {{0.80f, 1.25f}, 1, 2},  // lightning
    {{1.80f, 1.25f}, 0, 2},  // rocket
};
constexpr int target_count = sizeof targets / sizeof targets[0];

const vec2 snowball_from(0.15f, 0.50f);
const vec2 laser_from(1.10f, 0.50f);
const vec2 fire_from(0.45f, 0.80f);
const vec2 lightning_from(0.15f, 1.25f);
const vec2 rocket_from(1.10f, 1.25f);

struct gun {
  ::timer pause;
  void (*fire)();
};

hitdata hit(int32_t damage, int32_t colding = 0) {
  hitdata h;
  h.damage = damage;
  h.colding = colding;
  return h;
}

void add(action<MyEntity>* a) { combat_world.add_action(a); }

gun guns[] = {
    {{600, 0, 0, 1}, [] { add(new BulletSnowBall<MyEntity>(snowball_from, targets[0].at, hit(5), 1.0f)); }},
    {{300, 0, 0, 1}, [] { add(new BulletLaser<MyEntity>(laser_from, targets[1].at, hit(3))); }},
    {{400, 0, 0, 1}, [] { add(new BulletFire<MyEntity>(fire_from, targets[2].at, hit(2), 0.45f)); }},
    {{900, 0, 0, 1}, [] { add(new BulletNoiseSplash<MyEntity>(targets[3].at, hit(4), 0.2f, 1.0f)); }},
    {{700, 0, 0, 1},
     [] {
       add(new BulletLight<MyEntity>(lightning_from, targets[4].at, hit(6, 40), hit(6), 600, 1.0f));
     }},
    {{800, 0, 0, 1},
     [] { add(new BulletRocket<MyEntity>(rocket_from, targets[5].at, hit(20), 0.5f, 1600, 1.0f, 1)); }},
};

::timer sparkles{1500, 0, 0, 1};

void place_targets() {
  for (const target& t : targets) {
    hitdata life;
    life.life = 1000000000;
    const float pos[3] = {t.at.x, t.at.y, 0};
    const float lo[3] = {t.at.x - 0.04f, t.at.y - 0.09f, 0};
    const float hi[3] = {t.at.x + 0.04f, t.at.y + 0.01f, 0};
    combat_world.add_entity(life, lo, hi, pos);
  }
}

void sandbox_update() {
  update_effects();
  for (gun& g : guns)
    if (g.pause.progress() >= 1.0f) g.fire();
  combat_world.update();
  if (sparkles.progress() >= 1.0f)
    for (int i = 0; i < 20; ++i)
      add_trash(new spark({float(std::rand() % 180) * 0.01f + 0.1f, float(std::rand() % 20) * 0.01f + 1.3f},
                          std::rand() % 800 + 400));
  update_trash();
  update_sounds();
}

void sandbox_draw() {
  for (const target& t : targets) {
    draw_texture_centered("enemy_sh", rgba(), t.at.x, t.at.y, 0.08f, 0.04f);
    char sheet[16];
    std::snprintf(sheet, sizeof sheet, "char%d", t.kind);
    draw_sheet_frame_centered(0.13f, 0.13f, sheet, t.at.x, t.at.y - 0.05f, 8, 8, t.facing, 0, rgba());
  }
  draw_sleigh_decoration(0.05f, 0.02f);
  draw_trash();
  set_draw_colour(rgba());  // the fading decorations leave their colour set
  for (auto* a : combat_world.actions) a->draw();
  draw_effects();
}

}  // namespace

int main() {
  create_window();
  create_device();
  init_openal();
  load_sound("sound\\", "missle_start.ogg");
  load_sound("sound\\", "missle_end.ogg");
  load_textures("rocket0, rocket1, lighting1", "tex\\towers\\");
  load_textures("sanki, oleni, spark", "tex\\map\\");
  load_textures("char0, char1, char2, char3, enemy_sh, sled, sled_gnom", "tex\\enemy\\");
  load_textures("sneg_01, sneg_02, sneg_03, sneg_04", "tex\\menu\\");
  load_textures(
      "bpart0 death laser0 laser1 laser2 ligh01 ligh02 ligh03 ligh1 ligh2 noise0 poisson0 "
      "poisson1 power_up0 rocket_stars slow0 smoke snow snow_03 snowball sound0 star02 wind z",
      "tex\\sprite\\");
  load_effects();
  splash_radius = 0.12f;
  splash_radius_rocket = 0.15f;
  sound_volume = 0.5f;
  place_targets();
  register_scene("sandbox", sandbox_update, sandbox_draw);
  message_loop();
  app_shutdown();
  return 0;
}
