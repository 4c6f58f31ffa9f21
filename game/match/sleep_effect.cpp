/*
 * Keeps the sleep effect in step with the current map and the snowman's cooldown, with a nonzero
 * zzz_effect meaning that one is already running.
 */
#include "game/match/sleep_effect.h"

#include "engine/effects.h"
#include "game/match/match_state.h"
#include "game/units/snowman.h"

namespace {
constexpr int32_t snowman_map = 4;
const vec2 sleep_point{1.3706f, 0.1758f};
}  // namespace

void update_sleep_effect() {
  if (current_map == snowman_map) {
    // Without the first test a new effect would start on every frame.
    if (zzz_effect || !the_snowman) return;
    if (the_snowman->cooldown_timer.progress() > 0.999f) zzz_effect = start_effect("zzz", sleep_point, true);
    return;
  }
  if (zzz_effect) {
    stop_effect(zzz_effect);
    zzz_effect = 0;
  }
}
