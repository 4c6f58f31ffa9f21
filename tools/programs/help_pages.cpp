// Every tutorial page of one map in the real window, on that map as the game
// shows it: help_pages N (0, 1 or 4; run from assets/). After the boot and the
// match set-up it opens the map's pages one after the other, each for ten
// seconds, and prints "page <index>" once a page's fades are done, so that a
// script can take its picture; "done" after the last.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/app.h"
#include "app/startup_hooks.h"
#include "engine/game_clock.h"
#include "engine/scenes.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "screens/boot_loader.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

int map_number = 0;
std::vector<int> pages;
std::size_t next_page = 0;
int32_t shown_at = 0;
bool reported = false;

std::vector<int> pages_of(int map) {
  if (map == 1) return {9};
  if (map == 4) return {12, 13};
  return {0, 1, 2, 3, 4, 10, 5, 6, 7, 8, 11};
}

void show(int index) {
  if (find_image("help_bg")->is_visible()) close_help();
  help_seen[index] = 0;
  show_help(help_files[index]);
  shown_at = real_time();
  reported = false;
}

void step_pages() {
  if (!in_game) return;
  const int32_t now = real_time();
  if (!reported && clock_diff(now, shown_at) > 1500 && next_page > 0) {
    std::printf("page %d\n", pages[next_page - 1]);
    std::fflush(stdout);
    reported = true;
  }
  if (clock_diff(now, shown_at) < 10000) return;
  if (next_page == pages.size()) {
    static bool finished = false;
    if (!finished) std::printf("done\n");
    std::fflush(stdout);
    finished = true;
    return;
  }
  show(pages[next_page++]);
}

void boot_then_match() {
  if (scene* s = find_scene("view")) s->active = 0;
  load_all_and_register_scenes();
  reset_help_seen();
  help_on = 1;
  start_map_game(map_number);
  shown_at = real_time() - 10000;
  register_scene("pages", step_pages, nullptr);
}

void start_view() {
  if (scene* base = find_scene("base")) base->active = 0;
  register_scene("view", nullptr, boot_then_match);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) map_number = std::atoi(argv[1]);
  if (map_number != 1 && map_number != 4) map_number = 0;
  pages = pages_of(map_number);
  install_layer_hooks();
  startup.start_logo_scene = start_view;
  app_main();
  app_shutdown();
  return 0;
}
