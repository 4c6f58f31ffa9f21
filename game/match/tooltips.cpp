/*
 * Fades out tooltip images and labels, looking each up by name when a callback runs. The bonus
 * buttons share one helper that builds the names from the slot number.
 */
#include "game/match/tooltips.h"

#include <cstdio>

#include "ui/element.h"
#include "ui/widgets.h"

namespace {

void hide_bonus_help(int slot) {
  // Slot 3 gives "bonus_help3", 11 characters and a terminator, which fits; a name cut short would
  // not find its image.
  char name[16];
  std::snprintf(name, sizeof name, "bonus_help%d", slot);
  find_image(name)->fade_out();
  std::snprintf(name, sizeof name, "bonus_text%d", slot);
  find_label(name)->fade_out();
}

void fade_out_if_visible(element& e) {
  // The upgrade clicks run this too, so a part may already be hidden and is then left alone.
  if (e.is_visible()) e.fade_out();
}

}  // namespace

void on_bonus0_leave() { hide_bonus_help(0); }
void on_bonus1_leave() { hide_bonus_help(1); }
void on_bonus2_leave() { hide_bonus_help(2); }
void on_bonus3_leave() { hide_bonus_help(3); }

void on_tower_build_leave() {
  find_image("towerhelp0")->fade_out();
  find_label("towerhelptext0")->fade_out();
  for (const char* name : {"towerhelp_img0", "towerhelp_img1", "towerhelp_img2"}) find_image(name)->fade_out();
}

void hide_tower_upgrade_help() {
  fade_out_if_visible(*find_image("towerhelp"));
  fade_out_if_visible(*find_label("towerhelptext"));
  for (const char* name : {"towerhelp_img3", "towerhelp_img4", "towerhelp_img5"})
    fade_out_if_visible(*find_image(name));
}
