/*
 * Takes a pickup from its spawn to its delivery: the constructor fixes kind and place, pick_up()
 * lets the player mark it, and collect_bonus() turns it into presents, money or a charge. Marking
 * writes the kind into a free slot of picked_types and raises picked_count; the elf's drawing
 * reads both, so they must change together. The totals paid into are clamped at the int32 limits
 * instead of wrapping.
 */
#include "game/units/pickup.h"

#include <cmath>
#include <cstdlib>

#include "engine/draw.h"
#include "engine/input.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"

namespace {

constexpr int32_t anim_ms = 640;
constexpr int32_t money_kind = bonus_present;

bool tutorial_on_first_map() { return help_on && current_map == 0; }

int32_t add_saturated(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

// The first map gives only TowerUp, each further map one kind more; money comes
// once the waves are past the third, or by the second draw on the last map.
int32_t draw_bonus_kind() {
  int32_t t = std::rand() % 5;
  if (t == money_kind && wave_index > 2) return t;
  if (t < money_kind && t <= current_map) return t;
  // With current_map 2 this draws 0 to 2, so a rejected first draw still ends in a kind the map
  // allows.
  return std::rand() % (current_map + 1);
}

struct sheet_look {
  const char* name;
  int cols;
  float dx, dy, size;
};

const sheet_look& look_of(int32_t type) {
  static const sheet_look bonus_looks[5] = {
      {"bonus0anim", 8, 0.03f, 0.03f, 0.06f},  {"bonus1anim", 8, 0.035f, 0.035f, 0.07f},
      {"bonus2anim", 6, 0.055f, 0.04f, 0.08f}, {"bonus3anim", 8, 0.035f, 0.035f, 0.07f},
      {"bonus4anim", 6, 0.03f, 0.03f, 0.06f},
  };
  static const sheet_look present_look = {"present_anim", 6, 0.03f, 0.03f, 0.06f};
  if (type >= 0 && type < 5) return bonus_looks[type];
  return present_look;
}

}  // namespace

click::click(vec2 point, bool is_present) {
  lifetime.set(bonus_wait, false);
  anim.set(anim_ms, true);
  vec2 at = point;
  if (grid) {
    const cell_xy c = grid->cell_from_point(point);
    at = grid->cell_centre(c.x, c.y);
  }
  x = at.x;
  y = at.y;
  type = draw_bonus_kind();
  if (is_present) {
    type = present_type;  // the kind drawn is dropped, as the draws still count
    present = 1;
  }
}

void click::pick_up(bool may_pick) {
  if (picked || queued || hidden) return;
  if (!present) {
    const float p = lifetime.progress();
    if (p >= 1.0f || p > 0.99f) {
      hidden = 1;
      return;
    }
  }
  // Tested after the expiry, so a bonus still runs out while the map is covered or three pickups
  // are marked.
  if (!may_pick || picked_count >= 3) return;
  const float mx = mouse_x(), my = mouse_y();
  const bool over = x - 0.03f < mx && mx < x + 0.03f && y - 0.02f < my && my < y + 0.04f;
  if (!over || !left_down()) return;
  picked = 1;
  if (tutorial_on_first_map()) close_help();
  for (int32_t& slot : picked_types) {
    if (slot == -1) {
      slot = type;
      break;
    }
  }
  ++picked_count;
}

int32_t nearest_present(vec2 point) {
  float best = 9999.0f;
  int32_t found = -1;
  for (std::size_t i = 0; i < click_list.size(); ++i) {
    const click* c = click_list[i];
    if (!c->present || c->is_queued()) continue;
    const float dx = c->x - point.x, dy = c->y - point.y;
    // The squared distance is enough for comparing. Vertical offsets weigh 1.23 times as much: 0.1
    // up or down gives 0.015129, so a present 0.12 to the side, at 0.0144, is nearer.
    const float d = dx * dx + 1.5129f * dy * dy;
    if (d < best) {
      best = d;
      found = static_cast<int32_t>(i);
    }
  }
  return found;
}

// Nothing records the delivery on the pickup, so a second call for the same one pays again.
void collect_bonus(click& c) {
  if (c.present) {
    presents_left = add_saturated(presents_left, 1);
    presents_collected = add_saturated(presents_collected, 1);
    if (tutorial_on_first_map()) show_help("data\\help\\7_present_set.s");
    return;
  }
  if (tutorial_on_first_map()) show_help("data\\help\\13_bonus_set.s");
  if (c.type == money_kind) {
    // In wave mode money counts only once wave_index is 3 or more; before that the delivery pays
    // nothing.
    if (!wave_mode) {
      player_money = add_saturated(player_money, bonus_money);
    } else if (wave_index > 2) {
      player_money = add_saturated(player_money, bonus_money);
      play_sound("money.ogg", sound_volume, false);
    }
  } else if (c.type >= 0 && c.type < money_kind) {
    bonuses[c.type].charges = add_saturated(bonuses[c.type].charges, 1);
  }
}

void click::draw(int pass) {
  if (hidden) return;
  const rgba colour(255, 255, 255, pass == 1 ? 255 : 100);
  const sheet_look& look = look_of(type);
  draw_sheet_frame(colour, look.name, x - look.dx, y - look.dy, look.size, look.size, look.cols, 1, look.cols,
                   anim.progress());
  if (picked) draw_texture("is_ok", colour, x, y, 0.03f, 0.03f);
}
