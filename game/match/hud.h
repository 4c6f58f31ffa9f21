#pragma once
// The in-game display: the layout "ingame" as a set-up builds it, and what the
// game scene's draw sets on its elements every frame (the clock hands, the
// bonus and upgrade buttons, the blinking lights, the counters) along with the
// sparkles over the map. The elements draw themselves later in the frame.
#include <cstdint>
#include <initializer_list>

#include "engine/game_clock.h"
#include "engine/timer.h"

// Builds the HUD afresh: every element deleted, the layout "ingame" loaded, its
// lights started, the panels and dialogs hidden (with `also_hidden`, the
// counters a mode does without) and the buttons' callbacks installed.
void build_match_hud(std::initializer_list<const char*> also_hidden);

// The display's buttons that the in-game menu holds while it is up: "tomenu"
// and the eight that spend (build, upgrade, bonuses). An end dialog holds the
// eight and leaves "tomenu" to open the menu over it; the next set-up's fresh
// layout gives them back.
void set_display_buttons(uint8_t enabled);
void set_spending_buttons(uint8_t enabled);

// The hands of the clock follow the match clock.
void set_clock_hands();
// A bonus without a charge shows the "a" picture of its button.
void set_bonus_buttons();
// The upgrade buttons follow the selected tower: they offer its upgrades where
// the map allows them and go when there is nothing to offer.
void update_upgrade_buttons();
// On the lights' beat the two sets of HUD lights (and the in-game menu's, while
// it is open) change places.
void blink_hud_lights();
// A burst of sparkles over the whole screen, at a random pace.
void add_sparkles();
// The waves, presents and money labels.
void set_hud_counters();

// A timer of the display is due: started, and run out or past `threshold`. A
// looping one restarts as its progress is read.
inline bool timer_due(timer& t, float threshold) {
  if (game_clock < t.start) return false;
  float p = t.progress();
  return p >= 1.0f || p > threshold;
}

// The map allows upgrading a tower of this type: none on map 0, then ever
// further up the tree, every type on map 4.
bool upgradable_on_map(int32_t type, int32_t map);
