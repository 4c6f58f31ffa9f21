#include "game/units/monster.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/timer.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"

namespace {

// What tells the kinds apart, times in ms and sizes in logical units.
struct kind_row {
  int32_t walk_period;
  float segment_ms;
  int32_t track_period;
  float box_half_width;
  float box_above, box_below;  // hitbox y from y - above to y + below
  float sheet_size;
  float sheet_lift;  // the sheet is centred this far above the position
  float shadow_dx, shadow_dy, shadow_w, shadow_h;
  bool shadow_tinted;
  float crystal_dx, crystal_dy, crystal_w, crystal_h;  // left from the hitbox's min x
};

constexpr kind_row kind_rows[4] = {
    {500, 90, 250, 0.03f, 0.08f, 0.015f, 0.12f, 0.03f, -0.005f, -0.012f, 0.075f, 0.075f, true,
     -0.02f, -0.12f, 0.11f, 0.15f},
    {700, 105, 400, 0.03f, 0.07f, 0.025f, 0.13f, 0.03f, 0.0f, 0.0f, 0.114f, 0.094f, false,
     -0.02f, -0.125f, 0.12f, 0.16f},
    {850, 125, 600, 0.03f, 0.09f, 0.03f, 0.14f, 0.03f, 0.0f, 0.0f, 0.08f, 0.08f, false,
     -0.03f, -0.15f, 0.13f, 0.18f},
    {900, 170, 900, 0.04f, 0.12f, 0.025f, 0.18f, 0.05f, 0.01f, 0.0f, 0.09f, 0.09f, false,
     -0.035f, -0.18f, 0.16f, 0.21f},
};

// The walking sheet of each kind, and the one carrying a present.
const char* sheet_name(int32_t kind, bool carrying) {
  static constexpr const char* names[4][2] = {
      {"char0", "char0_a"}, {"char1", "char1_a"}, {"char2", "char2_a"}, {"char3", "char3_a"}};
  return names[kind][carrying ? 1 : 0];
}

constexpr int32_t boss_track_delay = 70;
constexpr int32_t status_tick_ms = 10;
constexpr int32_t poison_tick_ms = 500;

int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// ceil(value x factor) in single precision, held inside the int range, so the
// balance rows can grow for a whole survive match without overflowing.
int32_t grow(int32_t value, float factor) {
  float product = static_cast<float>(value) * factor;
  if (std::isnan(product)) return value;
  return saturate(std::ceil(static_cast<double>(product)));
}

int32_t add_saturated(int32_t a, int32_t b) { return saturate(static_cast<double>(a) + b); }

// The segment time in whole ms; a product beyond the int range is held there.
int32_t segment_ms(float product) { return saturate(static_cast<double>(product)); }

}  // namespace

int32_t leg_direction(float dx, float dy) {
  // Truncated thousandths, so a difference under 0.001 counts as none.
  float tx = std::trunc(dx * 1000.0f), ty = std::trunc(dy * 1000.0f);
  int sx = (tx > 0) - (tx < 0), sy = (ty > 0) - (ty < 0);
  static constexpr int32_t table[3][3] = {
      // sy: -1  0  +1
      {3, 2, 1},  // sx -1
      {4, 0, 0},  // sx 0
      {5, 6, 7},  // sx +1
  };
  return table[sx + 1][sy + 1];
}

enemy::enemy(vec2 point, bool boss) : cgobj(point.x, point.y), leg_end(point), leg_start(point) {
  world = &combat_world;
  // A boss draws a kind too before it becomes one, so each boss takes its
  // place in the match's sequence of random draws.
  kind = std::rand() % 3000 / 1000;
  if (boss) kind = boss_kind;
  const kind_row& k = kind_rows[kind];
  walk_anim.set(k.walk_period, true);
  base_segment_ms = k.segment_ms;
  segment_timer.set(static_cast<int32_t>(k.segment_ms), false);

  // The three small kinds share one growing life; the boss has its own.
  monster_type& life_row = monster_types[boss ? 3 : 0];
  int32_t life = life_row.life;
  max_life = static_cast<float>(life);
  life_row.life = grow(life_row.life, life_row.progress);

  place_hitbox();
  if (boss) play_sound("troll.ogg", sound_volume, false);

  hitdata state;
  state.life = life;
  const float pos[3] = {x, y, 0.0f};
  entity_id = world->add_entity(state, hitbox, hitbox + 3, pos);

  direction = 6;
  status_timer.set(status_tick_ms, false);
  poison_timer.set(poison_tick_ms, true);
  track_timer.set(k.track_period, false);
  if (boss) track_timer.set_delay(boss_track_delay);
}

enemy::~enemy() {
  world->remove(entity_id);
  path.clear();
  if (poison_effect) stop_effect(poison_effect);
  if (slow_effect) stop_effect(slow_effect);
}

void enemy::place_hitbox() {
  const kind_row& k = kind_rows[kind];
  hitbox[0] = x - k.box_half_width;
  hitbox[1] = y - k.box_above;
  hitbox[2] = -1.0f;
  hitbox[3] = x + k.box_half_width;
  hitbox[4] = y + k.box_below;
  hitbox[5] = 1.0f;
}

void enemy::update() {
  if (due(track_timer, 0.99f)) {
    add_trash(new CTrace(kind, {x, y + 0.01f}, direction));
    track_timer.restart();
  }
  place_hitbox();

  // Movement reads the freeze and shock from before this frame's tick, so the
  // frame of the last tick still stands.
  int32_t stopped_before = 0, shock_before = 0;
  if (world->exists(entity_id)) {
    const float pos[3] = {x, y, 0.0f};
    world->set_position(entity_id, pos);
    hitdata& state = *world->data(entity_id);
    stopped_before = state.stopped;
    shock_before = state.shock;
    if (slow_factor > 1.1f) state.colding = 100;
    if (due(status_timer, 0.99f)) tick_status(state);
    if (due(poison_timer, 0.999f) && state.poisson > 0) {
      state.poisson -= 1;
      state.life = add_saturated(state.life, -poisson_damage);
      poison_timer.restart();
    }
  } else if (!dead) {
    pay_reward();
  }
  if (!dead && stopped_before == 0 && shock_before == 0) move();
}

void enemy::tick_status(hitdata& state) {
  if (state.colding > 0) {
    state.colding -= 1;
    if (!slow_effect) slow_effect = start_effect("slow", {x, y}, true);
  } else if (slow_effect) {
    stop_effect(slow_effect);
    slow_effect = 0;
  }

  frozen = 0;
  if (state.stopped > 0) {
    state.stopped -= 1;
    walk_anim.restart();
    frozen = 1;
  }
  if (state.shock > 0) {
    state.shock -= 1;
    walk_anim.restart();
  }

  // Poison is counted down by its own, slower tick.
  if (state.poisson > 0) {
    if (!poison_effect) poison_effect = start_effect("poisson_dot", {x, hitbox[1] - 0.04f}, true);
  } else if (poison_effect) {
    stop_effect(poison_effect);
    poison_effect = 0;
  }

  speed_factor = static_cast<float>((static_cast<double>(state.colding) + 100.0) * 0.01);
  status_timer.restart();
}

// Only the update that first finds the record gone pays: it marks the monster
// dead, and a dead monster pays no more.
void enemy::pay_reward() {
  dead = 1;
  monster_type& row = monster_types[kind];
  player_money = add_saturated(player_money, row.money);
  row.money = grow(row.money, row.moneyprogress);
}

void enemy::move() {
  if (segment < segments - 1 && segment_timer.progress() > 0.99999f) {
    segment_timer.duration = segment_ms(speed_factor * base_segment_ms);
    segment_timer.restart();
    segment += 1;
  }
  float p = segment_timer.progress();
  x = leg_start.x + (p + static_cast<float>(segment)) * (leg_end.x - leg_start.x) / static_cast<float>(segments);
  y = leg_start.y + (p + static_cast<float>(segment)) * (leg_end.y - leg_start.y) / static_cast<float>(segments);
  if (poison_effect) set_effect_position(poison_effect, {x, hitbox[1] - 0.04f});
  if (slow_effect) set_effect_position(slow_effect, {x, y});
}

void enemy::start_leg(vec2 point) {
  leg_start = {x, y};
  leg_end = point;
  segment = 0;
  // Only a leg's first segment feels the MonsterSlow bonus directly.
  segment_timer.duration = segment_ms(speed_factor * base_segment_ms * slow_factor);
  segment_timer.restart();
  direction = leg_direction(leg_end.x - x, leg_end.y - y);
}

bool enemy::pop_path_point(cell_xy& out) {
  if (path.empty()) return false;
  out = path.front();
  path.pop_front();
  return true;
}

bool enemy::at_leg_end() const {
  return std::fabs(x - leg_end.x) < 0.0001f && std::fabs(y - leg_end.y) < 0.0001f;
}

bool enemy::is_mouse_over() const {
  float mx = mouse_x(), my = mouse_y();
  return mx > hitbox[0] && mx < hitbox[3] && my > hitbox[1] && my < hitbox[4];
}

void enemy::set_present(bool flag) {
  fleeing = 1;
  carrying = flag ? 1 : 0;
}

void enemy::draw(int pass) {
  const kind_row& k = kind_rows[kind];
  uint8_t alpha = pass == 1 ? 255 : 100;
  uint8_t grey = kind == 0 ? 230 : 200;
  if (is_mouse_over()) {
    grey = 255;
    cursor_on_enemy = 1;
  }
  const rgba tint(grey, grey, grey, alpha);

  if (marked) draw_texture_centered("dot", tint, x, hitbox[1] - 0.045f, 0.04f, 0.04f);
  draw_texture_centered("enemy_sh", k.shadow_tinted ? tint : rgba(), x + k.shadow_dx, y + k.shadow_dy,
                        k.shadow_w, k.shadow_h);
  draw_sheet_frame_centered(k.sheet_size, k.sheet_size, sheet_name(kind, carrying), x, y - k.sheet_lift, 8, 8, direction,
                            walk_anim.progress(), tint);

  // The gauge empties from the top. A life above the first one, or a first
  // life of 0 or less, shows no more than a full or an empty gauge.
  if (const hitdata* state = world->data(entity_id); state && max_life > 0.0f) {
    float f = clamp01(static_cast<float>(state->life) / max_life);
    float top = hitbox[1] - 0.03f;
    set_texture("term1");
    draw_quad_uv(x + 0.03f, top + 0.05f * (1.0f - f), 0.015f, 0.05f * f, 0.0f, 1.0f - f, 1.0f, f);
    draw_texture("term0", tint, x + 0.03f, top, 0.015f, 0.05f);
  }

  if (frozen)
    draw_texture("kristall", rgba(255, 255, 255, 150), hitbox[0] + k.crystal_dx, y + k.crystal_dy,
                 k.crystal_w, k.crystal_h);
}

int32_t nearest_free_enemy(vec2 point) {
  float best = 9999.0f;
  int32_t found = -1;
  for (std::size_t i = 0; i < enemy_list.size(); ++i) {
    const enemy* e = enemy_list[i];
    if (e->dead || e->carrying) continue;
    float dx = e->x - point.x, dy = e->y - point.y;
    float d = dx * dx + 1.5129f * dy * dy;
    if (d < best) {
      best = d;
      found = static_cast<int32_t>(i);
    }
  }
  return found;
}
