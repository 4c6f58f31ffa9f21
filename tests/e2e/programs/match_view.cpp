// A match in the real window, reached as the game reaches it: the boot load
// (without the splash pictures), the main menu, then a set-up. Run from assets/:
//   match_view survive      the survive match on map 4
//   match_view map N        campaign map N (0 to 4), its tutorial page included
//   match_view map N lose   the same, lost after four seconds of match time
// The player leaves through the in-game menu as in the game. One line per event
// goes to stdout for the real-window test:
//   match <map>       the set-up ran
//   clock <seconds>   the HUD clock's seconds changed
//   lights <0|1>      the HUD lights changed over: 0 the A set, 1 the B set
//   sparkles <n>      a burst of sparkles came; n on screen now
//   help <0|1>        the tutorial page was shown or closed
//   menu <0|1>        the in-game menu was opened or closed
//   dialog <0|1>      the lose dialog came up or went
//   left              the match was torn down for the main menu
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/startup_hooks.h"
#include "engine/game_clock.h"
#include "engine/scenes.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/units/decorations.h"
#include "screens/end_dialogs.h"
#include "screens/boot_loader.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

bool survive = true;
int map_number = 4;
constexpr int32_t lose_after_ms = 4000;
bool lose = false;
int32_t match_start = 0;

struct seen_state {
  int clock = -1;
  int lights = -1;
  int help = -1;
  int menu = -1;
  int dialog = -1;
  int32_t spark_start = 0;
  bool playing = false;
} seen;

void event(const char* what, int value) {
  std::printf("%s %d\n", what, value);
  std::fflush(stdout);
}

void watch_match() {
  if (!in_game) {
    if (seen.playing) {
      std::printf("left\n");
      std::fflush(stdout);
    }
    seen.playing = false;
    return;
  }
  seen.playing = true;
  if (clock_seconds != seen.clock) event("clock", seen.clock = clock_seconds);
  const int lights = find_image("img_leftA")->is_visible() ? 0 : 1;
  if (lights != seen.lights) event("lights", seen.lights = lights);
  const int help = find_image("help_bg")->is_visible() ? 1 : 0;
  if (help != seen.help) event("help", seen.help = help);
  const int menu = find_image("gamemenu0")->is_visible() ? 1 : 0;
  if (menu != seen.menu) event("menu", seen.menu = menu);
  if (lose && clock_diff(game_clock, match_start) >= lose_after_ms) {
    lose = false;
    show_lose_dialog();
  }
  const int dialog = find_image("lose_bg")->is_visible() ? 1 : 0;
  if (dialog != seen.dialog) event("dialog", seen.dialog = dialog);
  if (spark_timer.start != seen.spark_start) {
    seen.spark_start = spark_timer.start;
    event("sparkles", static_cast<int>(trash_list.size()));
  }
}

// Runs once, inside the first frame's draw as the logo scene would.
void boot_then_match() {
  if (scene* s = find_scene("view")) s->active = 0;
  load_all_and_register_scenes();  // ends in the main menu
  if (survive)
    start_survive_game();
  else
    start_map_game(map_number);
  seen.spark_start = spark_timer.start;
  match_start = game_clock;
  event("match", current_map);
  register_scene("watch", watch_match, nullptr);
}

void start_view() {
  if (scene* base = find_scene("base")) base->active = 0;
  register_scene("view", nullptr, boot_then_match);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "map") == 0) {
    survive = false;
    map_number = std::atoi(argv[2]);
    if (map_number < 0 || map_number > 4) map_number = 0;
    lose = argc > 3 && std::strcmp(argv[3], "lose") == 0;
  }
  install_layer_hooks();
  startup.start_logo_scene = start_view;
  app_main();
  app_shutdown();
  return 0;
}
