// Frames of a heavy survive match on the null device (bench/heavy_match.h):
// the update (screen elements and the game scene) and the draw (the game scene
// and the HUD) timed apart in thread CPU time, the whole frame as the loop runs
// it, and the frame in which a new tower makes every monster plan its way again.
// Each frame also counts the device calls it made and the heap allocations of
// its update and of its draw.
#include <benchmark/benchmark.h>
#include <time.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <memory>

#include "bench/allocation_count.h"
#include "bench/heavy_match.h"
#include "common/match_driver.h"
#include "engine/effects.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "game/match/game_scene.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "platform/quad_runs.h"
#include "screens/boot_lists.h"

namespace {

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What one share of a frame cost.
struct phase {
  double seconds = 0;
  long allocations = 0;
  std::size_t calls = 0;
};

struct frame_costs {
  phase update, draw;
};
frame_costs costs;

void (*elements_update)() = nullptr;
void (*elements_draw)() = nullptr;

platform::null_device& device() { return *static_cast<platform::null_device*>(platform::current_device()); }

// Runs f and adds its cost to p.
template <class F>
void measured(phase& p, F f) {
  const long a = allocations_so_far();
  const std::size_t c = device().calls.size();
  const double t = cpu_seconds();
  f();
  p.seconds += cpu_seconds() - t;
  p.allocations += allocations_so_far() - a;
  p.calls += device().calls.size() - c;
}

void timed_elements_update() { measured(costs.update, [] { run_hook(elements_update); }); }
void timed_elements_draw() { measured(costs.draw, [] { run_hook(elements_draw); }); }
void timed_scene_update() { measured(costs.update, update_game_scene); }
void timed_scene_draw() { measured(costs.draw, draw_game_scene); }

struct heavy_setup {
  testing_support::match_driver d{
      testing_support::match_driver::options{.pictures = true, .sounds = true, .seed = 20240611u}};
  heavy_match::bench_folder folder{FROSTMARROW_ASSETS, FROSTMARROW_BENCH_DATA};
  std::size_t kept_free = 0;
  int32_t towers = 0;

  // `keep_free` blocks stay without a tower, for later clicks to build on.
  explicit heavy_setup(std::size_t keep_free) : kept_free(keep_free) {
    for (const char* name : boot_sounds) load_sound(sound_folder, name);
    std::filesystem::current_path(folder.root());
    load_effects();
    register_scene("game", timed_scene_update, timed_scene_draw);
    register_scene("menu", nullptr, nullptr);
    find_scene("game")->active = 0;
    find_scene("menu")->active = 1;
    elements_update = hooks.update_elements;
    elements_draw = hooks.draw_elements;
    hooks.update_elements = timed_elements_update;
    hooks.draw_elements = timed_elements_draw;

    d.frame();
    start_survive_game();
    towers = heavy_match::build_towers(keep_free);
    const int32_t start = game_clock;
    while (!heavy_match::under_way(clock_diff(game_clock, start))) d.frame(20);
    for (int i = 0; i < 100; ++i) d.frame(16);
    // Under callgrind (--instr-atstart=no) only the measured frames are
    // instrumented; elsewhere this does nothing.
    CALLGRIND_START_INSTRUMENTATION;
  }

  // One frame of 16 ms; its costs land in `costs`.
  void frame() {
    costs = {};
    d.frame(16);
  }
};

heavy_setup* setup = nullptr;

// The match, all its blocks built on but `keep_free`.
heavy_setup& match(std::size_t keep_free = 0) {
  if (setup && setup->kept_free != keep_free) {
    delete setup;
    setup = nullptr;
  }
  if (!setup) setup = new heavy_setup(keep_free);
  return *setup;
}

void report(benchmark::State& state, double frames, const phase& update, const phase& draw,
            std::size_t calls) {
  const heavy_match::census c = heavy_match::count();
  auto avg = [&](double v) { return benchmark::Counter(v / frames); };
  state.counters["monsters"] = static_cast<double>(c.monsters);
  state.counters["towers"] = static_cast<double>(c.towers);
  state.counters["shots"] = static_cast<double>(c.shots);
  state.counters["effects"] = static_cast<double>(c.effects);
  state.counters["decorations"] = static_cast<double>(c.decorations);
  state.counters["calls_per_frame"] = avg(static_cast<double>(calls));
  state.counters["update_allocs"] = avg(static_cast<double>(update.allocations));
  state.counters["draw_allocs"] = avg(static_cast<double>(draw.allocations));
  state.counters["update_calls"] = avg(static_cast<double>(update.calls));
  state.counters["update_us"] = avg(update.seconds * 1e6);
  state.counters["draw_us"] = avg(draw.seconds * 1e6);
  state.counters["draw_calls"] = avg(static_cast<double>(draw.calls));
}

// A quad with alpha 0 at every corner: the OpenGL device never sends it.
bool transparent(const platform::recorded_call& c) {
  return ((c.v[0].colour | c.v[1].colour | c.v[2].colour | c.v[3].colour) >> 24) == 0;
}

// The draws the OpenGL device sends for the frame: its runs of quads with one
// texture, blend and depth state (platform/quad_runs.h), quads that share no
// pixel with the runs between moved back into an earlier run of their state.
// Without moving quads back (`move_back` false): the runs as the quads came,
// what it sent before.
std::size_t state_runs(bool move_back = true) {
  static platform::quad_runs runs;
  runs.clear();
  runs.move_back = move_back;
  bool depth = false;
  for (const platform::recorded_call& c : device().calls) {
    if (c.kind == platform::recorded_call::set_depth) depth = c.flag;
    if (c.kind != platform::recorded_call::draw) continue;
    if (transparent(c)) continue;
    runs.add({c.texture, c.blend, depth}, c.v);
  }
  return runs.count();
}

// What a software renderer has to fill for the frame, from the box of each quad
// the device sends (within the 1024 x 768 screen): the whole area in screens,
// and the layers of the busiest 64 x 64 pixel tile. Mesa's llvmpipe fills each such tile on one
// thread, so a frame takes at least as long as its busiest tile, however few
// draws it is sent in.
struct fill {
  double screens = 0;
  double hottest_tile = 0;
};

fill frame_fill() {
  constexpr int tile = 64, tiles_x = 1024 / tile, tiles_y = 768 / tile;
  constexpr double pixels_a_unit = 512;  // the logical screen is 2 x 1.5
  double layers[tiles_y][tiles_x] = {};
  fill f;
  for (const platform::recorded_call& c : device().calls) {
    if (c.kind != platform::recorded_call::draw || transparent(c)) continue;
    float x0 = c.v[0].x, x1 = c.v[0].x, y0 = c.v[0].y, y1 = c.v[0].y;
    for (const platform::vertex& v : c.v) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    const double px0 = std::max(0.0, x0 * pixels_a_unit), px1 = std::min(1024.0, x1 * pixels_a_unit);
    const double py0 = std::max(0.0, y0 * pixels_a_unit), py1 = std::min(768.0, y1 * pixels_a_unit);
    if (!(px1 > px0 && py1 > py0)) continue;
    f.screens += (px1 - px0) * (py1 - py0) / (1024.0 * 768.0);
    for (int ty = int(py0) / tile; ty <= std::min(tiles_y - 1, int(py1) / tile); ++ty)
      for (int tx = int(px0) / tile; tx <= std::min(tiles_x - 1, int(px1) / tile); ++tx) {
        const double w = std::min(px1, tx * tile + tile + 0.0) - std::max(px0, tx * tile + 0.0);
        const double h = std::min(py1, ty * tile + tile + 0.0) - std::max(py0, ty * tile + 0.0);
        if (w > 0 && h > 0) layers[ty][tx] += w * h / (tile * tile);
      }
  }
  for (const auto& row : layers)
    for (double l : row) f.hottest_tile = std::max(f.hottest_tile, l);
  return f;
}

// Runs frames; the phase `timed` (or, without one, the whole frame) is what
// the benchmark's time reads.
void run_frames(benchmark::State& state, phase frame_costs::*timed) {
  heavy_setup& m = match();
  phase update, draw;
  std::size_t calls = 0, runs = 0, runs_in_order = 0;
  double frames = 0, filled = 0, hottest = 0;
  for (auto _ : state) {
    const double t = cpu_seconds();
    m.frame();
    const double whole = cpu_seconds() - t;
    state.SetIterationTime(timed ? (costs.*timed).seconds : whole);
    update.seconds += costs.update.seconds;
    draw.seconds += costs.draw.seconds;
    update.allocations += costs.update.allocations;
    update.calls += costs.update.calls;
    draw.allocations += costs.draw.allocations;
    draw.calls += costs.draw.calls;
    calls += device().calls.size();
    runs += state_runs();
    runs_in_order += state_runs(false);
    const fill f = frame_fill();
    filled += f.screens;
    hottest += f.hottest_tile;
    frames += 1;
  }
  report(state, frames, update, draw, calls);
  state.counters["state_runs"] = benchmark::Counter(static_cast<double>(runs) / frames);
  state.counters["runs_in_order"] = benchmark::Counter(static_cast<double>(runs_in_order) / frames);
  state.counters["screens_filled"] = benchmark::Counter(filled / frames);
  state.counters["hottest_tile"] = benchmark::Counter(hottest / frames);
}

void BM_HeavyMatchUpdate(benchmark::State& state) { run_frames(state, &frame_costs::update); }
void BM_HeavyMatchDraw(benchmark::State& state) { run_frames(state, &frame_costs::draw); }
void BM_HeavyMatchFrame(benchmark::State& state) { run_frames(state, nullptr); }

// The median, and the least of the repetitions: on a shared machine the least is
// the steadiest figure to compare two builds by.
double least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void frame_benchmark(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", least);
}

BENCHMARK(BM_HeavyMatchUpdate)->Apply(frame_benchmark);
BENCHMARK(BM_HeavyMatchDraw)->Apply(frame_benchmark);
BENCHMARK(BM_HeavyMatchFrame)->Apply(frame_benchmark);

// Blocks the storm's match keeps free of towers, for the clicks to build on.
constexpr std::size_t storm_blocks = 10;

// The player places one more tower with the monsters all on the map: the
// frame that takes the click re-plans every one of them.
void BM_ReplanStorm(benchmark::State& state) {
  heavy_setup& m = match(storm_blocks);
  std::size_t replanned = 0;
  int attempts = 0;
  for (auto _ : state) {
    // Monsters stand on most blocks at any time: the player waits for one to
    // clear, and tries again when a monster steps on it before the click.
    for (bool placed = false; !placed;) {
      if (++attempts > 20000) {
        state.SkipWithError("no block came free to build on");
        return;
      }
      const std::vector<vec2> sites = heavy_match::building_sites();
      if (sites.empty()) {
        m.frame();
        continue;
      }
      const vec2 p = sites.front();
      const std::size_t before = tower_list.size();
      placing_tower = 1;
      m.d.point(p.x, p.y);
      m.d.window.left = true;
      m.frame();
      m.frame();
      m.d.window.left = false;
      replanned = enemy_list.size();
      const double t = cpu_seconds();
      m.frame();
      const double storm = cpu_seconds() - t;
      placed = tower_list.size() == before + 1;
      if (placed) state.SetIterationTime(storm);
    }
  }
  placing_tower = 0;
  state.counters["monsters_replanned"] = static_cast<double>(replanned);
  state.counters["attempts"] = attempts;
}
BENCHMARK(BM_ReplanStorm)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete setup;  // the match ends and the bench folder goes
  return 0;
}
