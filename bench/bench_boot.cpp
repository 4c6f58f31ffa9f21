// The boot loader's own work with our real content: every picture decoded and
// made a texture on the null device, the sounds opened, the balance, the
// layouts and the particle files read, three frames run, the main menu built.
// The peak resident size of the process is reported beside it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "engine/device_frame.h"
#include "engine/fonts.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "platform/null_device.h"
#include "platform/scripted_window.h"
#include "screens/boot_loader.h"
#include "screens/screens_hooks.h"
#include "ui/element.h"

namespace {

double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_BootLoader(benchmark::State& state) {
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(FROSTMARROW_ASSETS);
  platform::scripted_window window;
  window.alive = true;
  platform::set_window_system(&window);
  set_device_factory([]() -> std::unique_ptr<platform::device> {
    return std::make_unique<platform::null_device>();
  });
  create_device();
  init_openal();  // silent without an audio device, as the game
  install_ui_hooks();
  install_screens_hooks();
  init_gui_lists();
  double before = peak_rss_mb();
  for (auto _ : state) {
    clear_scenes();
    load_all_and_register_scenes();
    state.PauseTiming();
    static_cast<platform::null_device*>(platform::current_device())->forget();
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = peak_rss_mb();
  state.counters["rss_before_MB"] = before;
  state.counters["textures"] = static_cast<double>(texture_registry.size());
  gui_clear();
  release_resources();
  release_device();
  set_device_factory(nullptr);
  close_openal();
  platform::set_window_system(nullptr);
  std::filesystem::current_path(old);
}
BENCHMARK(BM_BootLoader)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
