// The splash sequence and the boot loader, on the headless driver with our
// real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "common/working_folder.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/sound_clip.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "screens/boot_loader.h"
#include "screens/logo_scene.h"
#include "screens/main_menu.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;
using testing_support::drawn_quads;
using testing_support::match_driver;
using testing_support::scene_active;

namespace {

// One frame's splash: which picture the logo scene painted, at what alpha.
struct splash_frame {
  uint32_t at;
  std::string name;  // empty when no splash was drawn
  int alpha;
};

splash_frame splash_in_frame(match_driver& d) {
  for (const auto& q : drawn_quads(d.device()))
    if (q.texture.rfind("splash", 0) == 0) return {d.now(), q.texture, q.alpha};
  return {d.now(), "", 0};
}

// One splash's showing, from the frames that drew it: how long it faded in,
// held and faded out.
struct showing {
  std::string name;
  uint32_t fade_in = 0, hold = 0, fade_out = 0;
};

std::vector<showing> showings(const std::vector<splash_frame>& frames, uint32_t step) {
  std::vector<showing> out;
  for (size_t i = 0; i < frames.size(); ++i) {
    const splash_frame& f = frames[i];
    if (f.name.empty()) continue;
    if (out.empty() || (i > 0 && frames[i - 1].name != f.name)) out.push_back({f.name});
    showing& s = out.back();
    bool held = s.hold > 0;
    if (f.alpha == 255) s.hold += step;
    else if (!held) s.fade_in += step;
    else s.fade_out += step;
  }
  return out;
}

TEST(LogoScene, BothSplashesFadeInHoldAndFadeOutInTurnThenTheLoadBegins) {
  match_driver d(testing_support::bare());
  testing_support::start_like_the_program();
  EXPECT_EQ(splash_index, 0);
  EXPECT_FALSE(scene_active("base"));

  std::vector<splash_frame> frames;
  while (scene_active("logo") && d.now() < platform::clock_at_start_ms + 20000) {
    d.frame(10);
    if (scene_active("logo")) frames.push_back(splash_in_frame(d));
  }
  // Within one showing the alpha only rises until it holds, then only falls.
  for (size_t i = 1; i < frames.size(); ++i) {
    const splash_frame &a = frames[i - 1], &b = frames[i];
    if (a.name.empty() || a.name != b.name) continue;
    bool holding_or_after = false;
    for (size_t j = i; j-- > 0 && frames[j].name == b.name;) holding_or_after |= frames[j].alpha == 255;
    if (holding_or_after) EXPECT_LE(b.alpha, a.alpha) << "at " << b.at;
    else EXPECT_GE(b.alpha, a.alpha) << "at " << b.at;
  }
  auto shown = showings(frames, 10);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].name, "splash2");
  EXPECT_EQ(shown[1].name, "splash1");
  for (const showing& s : shown) {
    SCOPED_TRACE(s.name);
    // 10 ms frames: a fade is 1000 ms; the hold ends after 1999 ms, and the
    // first fade-out frame is still at full alpha.
    EXPECT_NEAR(s.fade_in, 1000, 10);
    EXPECT_NEAR(s.hold, 2010, 10);
    EXPECT_NEAR(s.fade_out, 990, 10);
  }
  // About four seconds a splash, then the load.
  EXPECT_NEAR(static_cast<double>(d.now() - platform::clock_at_start_ms - 1000), 8040, 40);
  EXPECT_TRUE(scene_active("menu"));
}

TEST(LogoScene, ThePhasesFollowTheTimerAndAZeroLengthWaitIsNotOverAtItsStart) {
  match_driver d(testing_support::bare());
  testing_support::start_like_the_program();
  ASSERT_EQ(logo_state, logo_wait);
  // The wait was armed with a duration of 0 at now: 0 / 0 at now is not over.
  game_clock = logo_timer.start;
  logo_scene_draw();
  EXPECT_EQ(logo_state, logo_wait);
  game_clock = logo_timer.start + 1;
  logo_scene_draw();
  EXPECT_EQ(logo_state, logo_fade_in);
  EXPECT_EQ(logo_timer.duration, 1000);

  struct step {
    int32_t after_ms;
    int32_t state;
  } steps[] = {
      {999, logo_fade_in},     // not yet at 1
      {1000, logo_hold},       // at 1
      {1998, logo_hold},       // 0.999 is not past 0.999
      {1999, logo_fade_out},   // 0.9995 is
      {1000, logo_wait},       // the next splash, the timer left as it is
      {1000, logo_fade_in},    // the wait is over at once
  };
  for (const step& s : steps) {
    game_clock = logo_timer.start + s.after_ms;
    logo_scene_draw();
    EXPECT_EQ(logo_state, s.state) << "after " << s.after_ms;
  }
  EXPECT_EQ(splash_index, 1);
}

TEST(LogoScene, TheNextSplashLooksOnlyTwoAheadAndIndexesPastTheTableAreAbsent) {
  struct {
    uint8_t present[3];
    int32_t from, next;
  } cases[] = {
      {{1, 1, 0}, 0, 1}, {{1, 0, 0}, 0, 3}, {{1, 0, 1}, 0, 2}, {{0, 1, 1}, 1, 2},
      {{1, 1, 1}, 2, 5}, {{1, 1, 1}, 3, 6}, {{1, 1, 1}, -2, 0},
  };
  for (const auto& c : cases) {
    std::copy(std::begin(c.present), std::end(c.present), splash_present);
    EXPECT_EQ(next_present_splash(c.from), c.next) << "from " << c.from;
  }
}

// Only the splash files that a case names are in the working folder.
TEST(LogoScene, TheSequenceStartsAtTheFirstSplashThatLoaded) {
  struct {
    std::vector<std::string> files;
    int32_t first;
    std::vector<std::string> seen;
  } cases[] = {
      {{"splash1.jpg"}, 1, {"splash1"}},
      {{"splash2.jpg"}, 0, {"splash2"}},
      {{}, 3, {}},
      {{"splash1.jpg", "splash2.jpg"}, 0, {"splash2", "splash1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.size() ? c.files[0] : "none");
    match_driver d(testing_support::bare());
    testing_support::working_folder folder;
    fs::create_directories("fsdata");
    for (const auto& f : c.files) fs::copy_file(fs::path(FROSTMARROW_ASSETS) / "fsdata" / f, "fsdata/" + f);
    // A damaged third picture counts as absent too.
    folder.write("fsdata/splash3.png", "not a picture");
    testing_support::start_like_the_program();
    EXPECT_EQ(splash_index, c.first);

    std::vector<splash_frame> frames;
    while (scene_active("logo") && d.now() < platform::clock_at_start_ms + 20000) {
      d.frame(20);
      frames.push_back(splash_in_frame(d));
    }
    std::vector<std::string> seen;
    for (const auto& s : showings(frames, 20)) seen.push_back(s.name);
    EXPECT_EQ(seen, c.seen);
    // With nothing to show, the first frame starts the load.
    if (c.files.empty()) {
      EXPECT_EQ(frames.size(), 1u);
    }
    EXPECT_TRUE(scene_active("menu"));
  }
}

TEST(LogoScene, EscapeInAnyPhaseStartsTheLoadAtOnceAndNoSplashIsSeenAgain) {
  struct {
    const char* what;
    int32_t index, state;
  } cases[] = {
      {"before the first frame", 0, logo_wait},
      {"fading in", 0, logo_fade_in},
      {"holding", 0, logo_hold},
      {"fading out", 1, logo_fade_out},
      {"between the splashes", 1, logo_wait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    match_driver d(testing_support::bare());
    testing_support::start_like_the_program();
    ASSERT_TRUE(d.run_until([&] { return splash_index == c.index && logo_state == c.state; }, 10000));
    // Within one phase, a little way in.
    if (c.state != logo_wait) d.frame(100);
    ASSERT_EQ(logo_state, c.state);
    d.key(27);
    EXPECT_FALSE(scene_active("logo"));
    EXPECT_TRUE(scene_active("menu"));
    EXPECT_EQ(last_key_up, 0);
    for (int i = 0; i < 100; ++i) {
      for (const auto& q : drawn_quads(d.device()))
        ASSERT_NE(q.texture.rfind("splash", 0), 0u) << "frame " << i;
      d.frame(50);
    }
  }
}

// Records, at every present, what the frame showed and how far the load was.
struct present_record {
  bool loading_drawn;
  size_t sounds;
  bool main_textures;  // the last of the 28 lists
  bool effects;
  bool menu_active;
};
std::vector<present_record> presents;

class load_watching_device : public testing_support::frame_device {
 public:
  void present() override {
    bool loading = false;
    for (const auto& q : drawn_quads(*this)) loading = loading || q.texture == "loading";
    texture* last = find_texture("trees_04");
    presents.push_back({loading, sound_registry.size(), last && last->handle, !effect_prototypes.empty(),
                        scene_active("menu")});
    frame_device::present();
    forget();  // the outer frame goes on drawing after the nested ones
  }
};

void game_update() {}
void game_draw() {}
void editor_update() {}
void title_update() {}

TEST(BootLoader, LoadsInOrderShowingTheLoadingPictureFromTheFirstNestedFrame) {
  match_driver d(testing_support::bare());
  set_device_factory([]() -> std::unique_ptr<platform::device> {
    return std::make_unique<load_watching_device>();
  });
  create_device();
  effect_prototypes.clear();  // an earlier boot of this process loaded them
  testing_support::start_like_the_program();
  boot_scenes = {game_update, game_draw, editor_update, title_update};
  presents.clear();
  d.key(27);

  // Three nested frames, then the outer one, which shows the menu.
  ASSERT_EQ(presents.size(), 4u);
  const present_record& first = presents[0];
  EXPECT_TRUE(first.loading_drawn);
  EXPECT_EQ(first.sounds, 26u) << "every sound is loaded before the loading picture shows";
  EXPECT_FALSE(first.main_textures);
  EXPECT_TRUE(presents[1].loading_drawn);
  EXPECT_TRUE(presents[1].main_textures);
  EXPECT_FALSE(presents[1].effects);
  EXPECT_TRUE(presents[2].loading_drawn);
  EXPECT_TRUE(presents[2].effects);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(presents[i].menu_active);
  EXPECT_FALSE(presents[3].loading_drawn);
  EXPECT_TRUE(presents[3].menu_active);

  // After boot only the menu runs; every scene is there, in order, with the
  // callbacks its owners gave.
  std::vector<std::string> names, active;
  for (const scene& s : scene_list) {
    names.push_back(s.name);
    if (s.active) active.push_back(s.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"base", "logo", "game", "editor", "title", "menu", "loading"}));
  EXPECT_EQ(active, (std::vector<std::string>{"menu"}));
  EXPECT_EQ(find_scene("game")->update, game_update);
  EXPECT_EQ(find_scene("game")->draw, game_draw);
  EXPECT_EQ(find_scene("editor")->update, editor_update);
  EXPECT_EQ(find_scene("title")->update, title_update);
  EXPECT_EQ(find_scene("loading")->draw, loading_scene_draw);

  // The splashes are gone; the main menu is built.
  EXPECT_EQ(find_texture("splash2"), nullptr);
  EXPECT_EQ(find_button("game")->on_click, on_menu_game);
  EXPECT_EQ(font_list.size(), 3u);

  // The blinking lights at the balance's pace; the presents start together and
  // stagger from their next restart.
  EXPECT_EQ(lights_timer.duration, animation_lights);
  EXPECT_EQ(lights_timer.loop, 1);
  for (int i = 0; i < present_anim_count; ++i) {
    EXPECT_EQ(present_anim_timers[i].duration, 640);
    EXPECT_EQ(present_anim_timers[i].start, present_anim_timers[0].start);
    EXPECT_EQ(present_anim_timers[i].delay, i * 100);
  }
  EXPECT_EQ(quit_requested, 0);
}

TEST(BootLoader, ABadBalanceFileStillEndsInTheMenuWithTheQuitFlagSet) {
  match_driver d(testing_support::bare());
  testing_support::working_folder folder;
  folder.write("data/gameset.s", "notgameset {\n}\n");
  fs::copy_file(fs::path(FROSTMARROW_ASSETS) / "data" / "main_menu.s", "data/main_menu.s");
  testing_support::start_like_the_program();
  d.frame();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_TRUE(scene_active("menu"));
  EXPECT_NE(find_button("game"), &null_button());
}

}  // namespace
