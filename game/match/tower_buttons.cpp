#include "game/match/tower_buttons.h"

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/match/match_state.h"
#include "game/match/tooltips.h"
#include "game/match/tutorial.h"
#include "game/units/elf.h"
#include "game/units/tower.h"

namespace {

void buy_upgrade(int32_t k) {
  play_sound("click.ogg", sound_volume, false);
  tower* t = selected_tower;
  if (!t) return;
  int32_t price = upgrade_price(t->type, k);
  // A type that does not exist is never bought, whatever the money.
  if (price == no_tower_price || price > player_money) return;
  if (t->type != t->next_type) return;  // its last upgrade is not built yet
  t->choose_upgrade(k);
  if (the_elf) the_elf->add_job({t->x, t->y, t, nullptr});
  player_money -= price;
  placing_tower = 0;
  hide_tower_upgrade_help();
}

}  // namespace

void on_tower_button() {
  if (player_money < tower_price) return;
  placing_tower = 1;
  // The first tower of the first map's tutorial.
  if (help_on && help_index <= 2 && tower_list.empty() && current_map == 0) {
    close_help();
    show_help("data\\help\\3_settower_one.s");
  }
}

void on_upgrade_1() { buy_upgrade(1); }
void on_upgrade_2() { buy_upgrade(2); }
void on_upgrade_3() { buy_upgrade(3); }
