// Frames a second in the real window: the main menu as the boot leaves it,
// then the heavy survive match of bench/heavy_match.h, each counted by this
// program's own frame loop (the message loop's work, frame by frame) over the
// same span of real time. bench/run_window_fps.sh runs it under Xvfb.
//   match_window [seconds] [fill seconds]   (10, and 60 to fill the match)
// Prints "menu <frames> <seconds> <fps>", then, once the match is full and
// under way, "measuring", and "match <frames> <seconds> <fps>" with a census
// of what stood on the map.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/startup_hooks.h"
#include "bench/heavy_match.h"
#include "bench/window_boot.h"
#include "engine/device_frame.h"
#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/match/match_setup.h"
#include "game/match/screen_calls.h"

namespace {

using seconds_f = std::chrono::duration<double>;

struct span {
  long frames = 0;
  double seconds = 0;
};

// The message loop as the program runs it, for `limit` seconds of real time.
span run_for(double limit) {
  auto& w = platform::windows();
  const auto start = std::chrono::steady_clock::now();
  span s;
  platform::message m;
  while (!quit_requested) {
    s.seconds = seconds_f(std::chrono::steady_clock::now() - start).count();
    if (s.seconds >= limit) break;
    if (w.peek_message()) {
      if (w.get_message(m)) window_proc(m);
    } else {
      run_frame();
      ++s.frames;
    }
  }
  return s;
}

void print(const char* what, const span& s) {
  std::printf("%s %ld %.2f %.1f\n", what, s.frames, s.seconds, s.frames / s.seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int32_t fill_ms = argc > 2 ? std::atoi(argv[2]) * 1000 : 60000;
  heavy_match::bench_folder folder(FROSTMARROW_ASSETS, FROSTMARROW_BENCH_DATA);
  std::filesystem::current_path(folder.root());
  heavy_match::boot_to_main_menu(1024, 768);

  run_for(1.0);  // the menu's first fades
  print("menu", run_for(seconds));

  start_survive_game();  // what the menu's "survive" button does
  // The match must stay full for the count: the survive game-over dialog,
  // which would cover and stop it once the pile is empty, stays away.
  screens.show_survive_game_over = nullptr;
  const int32_t towers = heavy_match::build_towers();
  const int32_t start = game_clock;
  while (!quit_requested && !heavy_match::under_way(clock_diff(game_clock, start), fill_ms)) run_for(1.0);
  std::printf("measuring\n");
  std::fflush(stdout);
  const span match = run_for(seconds);
  print("match", match);
  const heavy_match::census c = heavy_match::count();
  std::printf("census towers %d monsters %zu shots %zu effects %zu decorations %zu\n", towers, c.monsters,
              c.shots, c.effects, c.decorations);
  std::fflush(stdout);

  end_match();
  app_shutdown();
  return 0;
}
