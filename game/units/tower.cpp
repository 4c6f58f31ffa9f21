/*
 * Turns a tower's type id into its stats, prices and texture names. Ids gain a decimal digit per
 * level, and upgrade_type() makes that step for choices, prices and row lookups; an unchanged type
 * means there is no upgrade. An upgrade has two phases: choose_upgrade() stores next_type, and
 * set_type() applies it when the elf finishes the build job.
 */
#include "game/units/tower.h"

#include <climits>
#include <cmath>

#include "engine/effects.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "game/units/click_rect.h"

namespace {

const tower_type* row_of(int32_t id) {
  for (const tower_type& row : tower_types)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace

tower::tower(vec2 point) : cgobj(point.x, point.y) {
  place_click_rect(rect, x, y);
  world = &combat_world;
  star_timer.set(1000, true);
  turn_timer.set(animation_tower_rotate, false);
  for (std::string& name : button_tex) name = "big";
}

int32_t upgrade_type(int32_t type, int32_t k) {
  // Tested before k, so type 0 becomes 1 whatever the button. From there k = 2 leads to 12, then k
  // = 3 to 123, then any non-zero k to 1230, which has no successor.
  if (type == 0) return 1;
  if (k == 0) return type;
  if (type == 1) return 10 + k;
  if (type >= 11 && type <= 13) return type * 10 + k;
  if (type >= 101 && type <= 999) return type * 10;
  return type;
}

void tower::choose_upgrade(int32_t k) {
  int32_t next = upgrade_type(type, k);
  if (next != type) next_type = next;
}

void tower::set_type() {
  type = next_type;
  if (const tower_type* row = row_of(type)) {
    base_damage = row->damage;
    shot.damage = row->damage;
    shot.colding = row->colding;
    shot.poisson = row->poisson;
    shot.stopped = row->stopped;
    shot.shock = row->shock;
    radius = row->radius;
    fire_timer.set(row->pause, false);  // a full pause before the first shot
    shot_anim.set(row->animation, false);
    animation = row->animation;
    effect_timer.set(row->effecttime, false);
    scale = row->scale;
  }

  // The basic tower and the level-2 types offer three branches; a level-3 type
  // only its final form, in the first button.
  if (type >= 1 && type < 100) {
    for (int k = 1; k <= 3; ++k) button_tex[k - 1] = "button_t_" + std::to_string(type * 10 + k);
  } else if (type > 100) {
    button_tex[0] = "button_t_" + std::to_string(int64_t(type) * 10);
  }

  if (type == 123 || type == 1230) {
    // The test for 0 keeps the same light running from 123 to 1230 instead of starting a second
    // one.
    if (light_effect == 0) light_effect = start_effect_scaled("light_tower", {x, y - 0.09f}, 1.5f, true);
  } else if (light_effect != 0) {
    stop_effect(light_effect);
    light_effect = 0;
  }
}

bool tower::is_mouse_over() const { return mouse_in_rect(rect); }

int32_t tower_type_price(int32_t id) {
  const tower_type* row = row_of(id);
  return row ? row->money : no_tower_price;
}

int32_t upgrade_price(int32_t type, int32_t k) {
  int32_t next = upgrade_type(type, k);
  if (next == type) return no_tower_price;
  return tower_type_price(next);
}

int32_t selected_tower_row(int32_t k) {
  // tower_type_count is one past the last row, so callers must compare against it before indexing.
  if (!selected_tower) return tower_type_count;
  int32_t next = upgrade_type(selected_tower->type, k);
  if (next == selected_tower->type) return tower_type_count;
  for (int32_t i = 0; i < tower_type_count; ++i)
    if (tower_types[i].id == next) return i;
  return tower_type_count;
}

int32_t raised_tower_price(int32_t price, float step) {
  float product = static_cast<float>(price) * step;
  if (std::isnan(product)) return price;
  double up = std::ceil(static_cast<double>(product));
  // Clamped before the cast, which is undefined for a double outside the int range. A price of 10
  // with step 1.25 gives 12.5, raised to 13.
  if (up >= 2147483647.0) return INT32_MAX;
  if (up <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(up);
}

std::string tower_picture(int32_t type) {
  if (type == 1) return "1_0";
  bool final_form = type >= 1000;
  // Dropping the last digit makes 1230 read as 123, so its picture is 1_2_3_u, beside 1_2_3 for
  // 123 itself.
  std::string digits = std::to_string(final_form ? type / 10 : type);
  std::string name;
  for (char c : digits) {
    if (!name.empty()) name += '_';
    name += c;
  }
  return final_form ? name + "_u" : name;
}
