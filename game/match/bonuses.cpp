#include "game/match/bonuses.h"

#include <cstdio>
#include <cstdlib>

#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/timer.h"
#include "game/balance/game_texts.h"
#include "game/balance/gameset.h"
#include "game/map/map_grid.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

constexpr int32_t flash_ms = 1200;
constexpr int32_t flakes_per_burst = 8;
constexpr int32_t first_bonus_line = 6;  // the tooltip lines of "bonus0" to "bonus3"

void click_sound() { play_sound("click.ogg", sound_volume, false); }

void flash_button(int32_t kind) {
  char name[16];
  std::snprintf(name, sizeof name, "bonus%d", static_cast<int>(kind));
  const button* b = find_button(name);
  start_effect("bonus", {b->x + b->width / 2, b->y + b->height / 2}, false);
}

void storm_flakes() {
  for (int32_t i = 0; i < flakes_per_burst; ++i) {
    const float x = static_cast<float>(std::rand() % 2000) * 0.001f;  // x is drawn first
    const float y = static_cast<float>(std::rand() % 1500) * 0.001f;
    add_sleep(new CSleep({x, y}));
  }
}

// The first thief drops its present where it stands. Between two cells of a
// diagonal step it may stand over a cell off the road: the present then falls
// on the cell it walks to, where the elf can fetch it and walk home again.
void drop_first_present() {
  for (enemy* e : enemy_list) {
    if (!e->carrying) continue;
    vec2 at = e->position();
    if (grid) {
      const cell_xy under = grid->cell_from_point(at);
      if (!grid->is_free_cell(under.x, under.y)) at = e->leg_end;
    }
    click* gift = new click(at, true);
    if (grid) gift->cell = grid->cell_from_point(gift->position());
    click_list.push_back(gift);
    e->carrying = 0;
    return;
  }
}

void show_bonus_help(int32_t k) {
  play_sound("focus.ogg", sound_volume, false);
  char name[16];
  std::snprintf(name, sizeof name, "bonus_help%d", static_cast<int>(k));
  find_image(name)->fade_in();
  std::snprintf(name, sizeof name, "bonus_text%d", static_cast<int>(k));
  label* text = find_label(name);
  text->fade_in();
  text->text = strings_table[first_bonus_line + k];
}

void tower_up_click() {
  click_sound();
  // Also while TowerUp already acts, though no charge is spent then.
  if (bonuses[bonus_tower_up].charges >= 1)
    for (tower* t : tower_list) start_effect("power_up", {t->x, t->y - 0.04f}, false);
  bonuses[bonus_tower_up].activate();
}

void monster_slow_click() {
  bonuses[bonus_monster_slow].activate();
  click_sound();
}

void snow_storm_click() {
  bonuses[bonus_snow_storm].activate();
  click_sound();
}

void money_up_click() {
  click_sound();
  // Also while MoneyUp already acts: each click with a charge left drops one more.
  if (bonuses[bonus_money_up].charges >= 1) drop_first_present();
  bonuses[bonus_money_up].activate();
}

// The buttons call back on real time, but what a bonus arms (its timers, its
// effects, a dropped present) runs on the match's own clock, also while a
// tutorial page holds the match.
template <void (*act)()>
void on_match_clock() {
  match_time_scope on_match;
  act();
}

}  // namespace

void bonus::activate() {
  if (active || charges < 1) return;
  flash_timer = {flash_ms, 0, 0, 0};
  flash_timer.expire();  // the first flash comes at the next update
  active_timer = {0, 0, 0, 0};
  active_timer.set(bonus_durations[kind], false);
  charges -= 1;
  active = 1;
  switch (kind) {
    case bonus_tower_up:
      damage_multiplier = 2;
      play_sound("2x.ogg", sound_volume, false);
      break;
    case bonus_monster_slow:
      slow_factor = 2.0f;
      play_sound("slow.ogg", sound_volume, false);
      break;
    case bonus_snow_storm:
      play_sound("storm.ogg", sound_volume, false);
      storm_kill_timer.loop = 0;
      storm_kill_timer.restart();
      start_effect_scaled("buran", {1.0f, 0.0f}, 1.7f, false);
      break;
    case bonus_money_up:
      play_sound("bonus_present.ogg", sound_volume, false);
      break;
    default:
      break;
  }
}

void bonus::update() {
  if (!active) return;
  if (due(flash_timer, 0.99f)) {
    flash_button(kind);
    flash_timer.restart();
  }
  // The storm only bites from 40 percent of its time on.
  if (kind == bonus_snow_storm && due(active_timer, 0.4f)) {
    storm_active = 1;
    if (due(storm_tick_timer, 0.99f)) {
      storm_flakes();
      storm_tick_timer.restart();
    }
  }
  if (due(active_timer, 0.99f)) {
    active = 0;
    if (kind == bonus_tower_up) damage_multiplier = 1;
    if (kind == bonus_monster_slow) slow_factor = 1.0f;
    if (kind == bonus_snow_storm) storm_active = 0;
  }
}

void update_bonus_slots() {
  for (bonus& b : bonuses) b.update();
  for (int32_t k = 0; k < 4; ++k) {
    char name[8], count[16];
    std::snprintf(name, sizeof name, "b%d", static_cast<int>(k));
    std::snprintf(count, sizeof count, "%d", static_cast<int>(bonuses[k].charges));
    find_label(name)->text = count;
  }
}

void on_bonus0_click() { on_match_clock<tower_up_click>(); }
void on_bonus1_click() { on_match_clock<monster_slow_click>(); }
void on_bonus2_click() { on_match_clock<snow_storm_click>(); }
void on_bonus3_click() { on_match_clock<money_up_click>(); }

void on_bonus0_focus() { show_bonus_help(0); }
void on_bonus1_focus() { show_bonus_help(1); }
void on_bonus2_focus() { show_bonus_help(2); }
void on_bonus3_focus() { show_bonus_help(3); }
