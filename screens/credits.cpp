/*
 * Runs the credits scene. go_to_title restarts the timer and makes the title scene active; each
 * update then clears the screen, checks for the end, and draws the logo and text at heights taken
 * from the timer's progress. At the end the scene is switched off and the main menu hook runs.
 */
#include "screens/credits.h"

#include "engine/draw.h"
#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/hook.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "game/match/screen_calls.h"
#include "platform/device.h"
#include "ui/element.h"

timer title_timer{50000, 0, 0, 0};

const char* const credits_text =
    "Design\n"
    "Hilde Wintergreen\n"
    "Osric Pinecone\n"
    " \n"
    "Programming\n"
    "Tamsin Frostwick\n"
    "Bram Icicle\n"
    " \n"
    "Pictures\n"
    "Nell Snowberry\n"
    "Jory Hollowell\n"
    " \n"
    "Sounds and music\n"
    "Wendeline Sleet\n"
    " \n"
    "2026\n"
    "The Frostmarrow Workshop";

namespace {

constexpr float scroll_span = 2.7f;  // logical units over the whole timer

void set_scene_active(const char* name, int32_t active) {
  if (scene* s = find_scene(name)) s->active = active;
}

bool credits_over() {
  if (last_key_up == 27) {
    // Cleared so that the menu opened next does not see the same Esc.
    last_key_up = 0;
    return true;
  }
  if (game_clock < title_timer.start) return false;
  float p = title_timer.progress();
  return p >= 1.0f || p > 0.999f;
}

}  // namespace

void go_to_title() {
  title_timer.set(50000, false);
  set_scene_active("menu", 0);
  set_scene_active("game", 0);
  set_scene_active("title", 1);
  delete_elements();
  resume_clock();
}

void title_scene_update() {
  if (platform::device* d = platform::current_device()) d->clear(rgba(240, 240, 255).argb());
  draw_texture("background", rgba(255, 255, 255, 100), 0, 0, 2.0f, 1.5f);
  if (credits_over()) {
    set_scene_active("title", 0);
    run_hook(screens.open_main_menu);
  }
  float p = title_timer.progress();
  // At progress 0 the logo's top is at 1.5, the background's lower edge; at 0.5 it is at 1.5 -
  // 1.35 = 0.15, and at 1 it is at -1.2, out of view. The text follows 0.25 lower.
  draw_texture("zeblogo", rgba(255, 255, 255), 0.805f, 1.5f - scroll_span * p, 0.390625f, 0.208984375f);
  draw_text_wrapped("f1", credits_text, 0.78f, 1.75f - scroll_span * p, 1.0f, 0.06f, rgba(255, 255, 255));
}
