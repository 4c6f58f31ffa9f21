// 40 running effects of about 100 particles each: one frame's update plus draw
// submission to the null device.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "platform/null_device.h"

namespace fs = std::filesystem;

static void BM_FortyEffectsFrame(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("frostmarrow_bench_fx_" + std::to_string(getpid()));
  fs::create_directories(dir / "particles");
  // 100 particles alive at once: 200 per second living 500 ms.
  std::ofstream(dir / "particles" / "flurry.ptc")
      << "emitter flurry\ninterval 0 10000\nspread 360\ntype flakes\nrate 200\nlife 500 500\n"
         "speed 20 80\ngravity 0 30\nsize 8 2\ncolour FFFFFFFF 00FFFFFF\nspin -90 90\n"
         "frames 16 16 snow.png\nend\nend\n";
  fs::path old = fs::current_path();
  fs::current_path(dir);
  platform::null_device dev;
  platform::set_current_device(&dev);
  client_width = 1024;
  client_height = 768;
  game_clock = 0;
  load_effects();
  for (int i = 0; i < 40; ++i) start_effect("flurry", {0.05f * i, 0.75f}, true);
  for (int i = 0; i < 60; ++i) {  // warm up to a steady particle count
    game_clock += 16;
    update_effects();
  }
  size_t quads = 0;
  for (auto _ : state) {
    game_clock += 16;
    update_effects();
    dev.forget();
    draw_effects();
    quads = dev.calls.size();
  }
  state.counters["calls_per_frame"] = static_cast<double>(quads);
  clear_effects();
  platform::set_current_device(nullptr);
  fs::current_path(old);
  fs::remove_all(dir);
}
BENCHMARK(BM_FortyEffectsFrame)->Unit(benchmark::kMicrosecond);
