// Moving quads back into earlier runs changes no pixel: frames of the main
// menu and of the heavy survive match (bench/heavy_match.h) in a real window,
// each drawn twice from the same device calls, once as the OpenGL device
// groups them and once in runs of quads as they came, and the two read-backs
// compared.
//   draw_order_check <output folder> [fill seconds]
// The clock is stepped and the seeds fixed. While the match fills up (60 game
// seconds unless told) its frames draw nothing, so that only the compared
// frames cost the software renderer. One line per compared frame:
//   <menu|match> <frame> differ <pixels> most <largest channel difference> lit <pixels not black>
// and "census ..." for the match.
// Exits 1 when a channel differs by more than 1. The pictures of each first
// frame go to the folder as PPM files. With DRAW_ORDER_TIMING set, the first
// frame of each is drawn again 20 times each way and timed (CPU of all the
// program's threads, the renderer's included, and wall time).
#include <SDL_opengl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/clock.h"
#include "platform/gl_device.h"
#include "platform/null_device.h"
#include "platform/window.h"

namespace {

constexpr int width = 1024, height = 768;

using picture = std::vector<unsigned char>;  // RGB, rows bottom to top as GL reads them

picture read_back() {
  picture px(std::size_t(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}

void write_ppm(const std::string& path, const picture& px) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = height - 1; y >= 0; --y) std::fwrite(&px[std::size_t(y) * width * 3], 1, std::size_t(width) * 3, f);
  std::fclose(f);
}

struct comparison {
  long differ = 0;  // pixels with any channel different
  int most = 0;     // the largest channel difference
  long lit = 0;     // pixels not black in the grouped picture
};

comparison compare(const picture& a, const picture& b) {
  comparison c;
  for (std::size_t i = 0; i < a.size(); i += 3) {
    int most = 0;
    for (std::size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a[i + k]) - int(b[i + k])));
    if (most > 0) ++c.differ;
    c.most = std::max(c.most, most);
    if (a[i] | a[i + 1] | a[i + 2]) ++c.lit;
  }
  return c;
}

// The OpenGL device with a recorder in front: it keeps the calls of the frame
// under way, and when asked, reads the frame back before its present, draws
// the same calls again in runs as they came, and compares.
class comparing_device : public platform::device {
 public:
  explicit comparing_device(std::unique_ptr<platform::device> gl) : gl_(std::move(gl)) {}

  bool drawing = true;  // false: quads are dropped (the match filling up)
  std::string compare_as;  // set: the next present compares, under this name
  std::string folder;
  int frame = 0;
  bool failed = false;

  platform::coop_level test_cooperative_level() override { return gl_->test_cooperative_level(); }
  void reset(const platform::device_params& p) override { gl_->reset(p); }
  void setup_render_state() override {
    gl_->setup_render_state();
    blend_ = platform::dest_blend::inv_src_alpha;
    depth_ = false;
    bound_ = 0;
  }
  void begin_scene() override {
    calls_.clear();
    at_begin_ = {blend_, depth_, bound_};
    gl_->begin_scene();
  }
  void end_scene() override {
    record(platform::recorded_call::end);
    gl_->end_scene();
  }
  void clear(uint32_t argb) override {
    record(platform::recorded_call::clear).colour = argb;
    gl_->clear(argb);
  }
  void present() override {
    if (!compare_as.empty()) compare_frame();
    gl_->present();
  }
  platform::texture_id create_texture(int w, int h, const uint8_t* rgba) override {
    return gl_->create_texture(w, h, rgba);
  }
  void release_texture(platform::texture_id id) override { gl_->release_texture(id); }
  void bind_texture(platform::texture_id id) override {
    bound_ = id;
    record(platform::recorded_call::bind_texture).texture = id;
    gl_->bind_texture(id);
  }
  void draw_strip(const platform::vertex v[4]) override {
    if (!drawing) return;
    auto& c = record(platform::recorded_call::draw);
    std::copy(v, v + 4, c.v);
    gl_->draw_strip(v);
  }
  void set_dest_blend(platform::dest_blend b) override {
    blend_ = b;
    record(platform::recorded_call::set_blend).blend = b;
    gl_->set_dest_blend(b);
  }
  void set_depth_enabled(bool on) override {
    depth_ = on;
    record(platform::recorded_call::set_depth).flag = on;
    gl_->set_depth_enabled(on);
  }

 private:
  struct state {
    platform::dest_blend blend;
    bool depth;
    platform::texture_id bound;
  };

  platform::recorded_call& record(platform::recorded_call::kind_t k) {
    calls_.push_back({});
    calls_.back().kind = k;
    return calls_.back();
  }

  // The frame's calls again, from the state it began in.
  void replay() {
    gl_->set_dest_blend(at_begin_.blend);
    gl_->set_depth_enabled(at_begin_.depth);
    gl_->bind_texture(at_begin_.bound);
    gl_->begin_scene();
    for (const platform::recorded_call& c : calls_) {
      switch (c.kind) {
        case platform::recorded_call::clear: gl_->clear(c.colour); break;
        case platform::recorded_call::bind_texture: gl_->bind_texture(c.texture); break;
        case platform::recorded_call::draw: gl_->draw_strip(c.v); break;
        case platform::recorded_call::set_blend: gl_->set_dest_blend(c.blend); break;
        case platform::recorded_call::set_depth: gl_->set_depth_enabled(c.flag); break;
        case platform::recorded_call::end: gl_->end_scene(); break;
        default: break;
      }
    }
  }

  void compare_frame() {
    const picture grouped = read_back();
    platform::move_quads_back(*gl_, false);
    replay();
    const picture in_order = read_back();
    platform::move_quads_back(*gl_, true);
    const comparison c = compare(grouped, in_order);
    std::printf("%s %d differ %ld most %d lit %ld\n", compare_as.c_str(), frame, c.differ, c.most, c.lit);
    std::fflush(stdout);
    if (c.most > 1) failed = true;
    if (frame == 0 && std::getenv("DRAW_ORDER_TIMING")) time_replays();
    if (frame == 0) {
      write_ppm(folder + "/" + compare_as + "_grouped.ppm", grouped);
      write_ppm(folder + "/" + compare_as + "_in_order.ppm", in_order);
    }
  }

  void time_replays() {
    for (bool on : {true, false, true, false}) {
      platform::move_quads_back(*gl_, on);
      rusage r0{}, r1{};
      getrusage(RUSAGE_SELF, &r0);
      const auto w0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 20; ++i) {
        replay();
        glFinish();
      }
      getrusage(RUSAGE_SELF, &r1);
      const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
      auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
      const double cpu = ms(r1.ru_utime) + ms(r1.ru_stime) - ms(r0.ru_utime) - ms(r0.ru_stime);
      std::printf("timing %s %s cpu %.1f ms wall %.1f ms a frame\n", compare_as.c_str(), on ? "grouped" : "in_order",
                  cpu / 20, wall / 20);
    }
    platform::move_quads_back(*gl_, true);
    std::fflush(stdout);
  }

  std::unique_ptr<platform::device> gl_;
  std::vector<platform::recorded_call> calls_;
  platform::dest_blend blend_ = platform::dest_blend::inv_src_alpha;
  bool depth_ = false;
  platform::texture_id bound_ = 0;
  state at_begin_{platform::dest_blend::inv_src_alpha, false, 0};
};

comparing_device* the_device = nullptr;

std::unique_ptr<platform::device> make_device() {
  auto gl = platform::create_gl_device(platform::windows());
  if (!gl) return nullptr;
  auto d = std::make_unique<comparing_device>(std::move(gl));
  the_device = d.get();
  return d;
}

uint32_t now = platform::clock_at_start_ms + 1000;

void frame(uint32_t ms) {
  now += ms;
  platform::set_test_clock(now);
  platform::message m;
  auto& w = platform::windows();
  while (w.peek_message())
    if (w.get_message(m)) window_proc(m);
  run_frame();
}

void compare_frames(const char* what, int count) {
  the_device->compare_as = what;
  for (int i = 0; i < count; ++i) {
    the_device->frame = i;
    frame(16);
  }
  the_device->compare_as.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: draw_order_check <output folder> [fill seconds]\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  const int32_t fill_ms = argc > 2 ? std::atoi(argv[2]) * 1000 : 60000;
  std::srand(1);
  platform::set_test_clock(now);
  heavy_match::bench_folder folder(FROSTMARROW_ASSETS, FROSTMARROW_BENCH_DATA);
  std::filesystem::current_path(folder.root());
  set_device_factory(make_device);
  heavy_match::boot_to_main_menu(width, height);
  if (!the_device) return 3;
  the_device->folder = out;

  for (int i = 0; i < 60; ++i) frame(16);  // the menu's first fades
  compare_frames("menu", 3);

  fix_match_seed(20240611u);
  start_survive_game();
  screens.show_survive_game_over = nullptr;  // the match stays full
  const int32_t towers = heavy_match::build_towers();
  the_device->drawing = false;
  const int32_t start = game_clock;
  while (!quit_requested && !heavy_match::under_way(clock_diff(game_clock, start), fill_ms)) frame(20);
  the_device->drawing = true;
  for (int i = 0; i < 5; ++i) frame(16);
  compare_frames("match", getenv("ATLAS_FRAMES") ? std::atoi(getenv("ATLAS_FRAMES")) : 3);
  const heavy_match::census c = heavy_match::count();
  std::printf("census towers %d monsters %zu shots %zu effects %zu decorations %zu\n", towers, c.monsters, c.shots,
              c.effects, c.decorations);
  std::fflush(stdout);

  const bool failed = the_device->failed;
  end_match();
  app_shutdown();
  platform::clear_test_clock();
  return failed ? 1 : 0;
}
