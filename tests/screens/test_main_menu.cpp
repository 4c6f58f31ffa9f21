// The main menu and its scene on the headless driver: the buttons, the
// campaign sub-menu, the progress it writes, the music, the lanterns, the
// lights and the snow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "common/working_folder.h"
#include "engine/frame_hooks.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/main_window.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "engine/sound_clip.h"
#include "game/map/map_grid.h"
#include "game/match/game_scene.h"
#include "game/match/match_state.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "player_folder.h"
#include "screens/boot_lists.h"
#include "screens/end_dialogs.h"
#include "screens/main_menu.h"
#include "screens/menu_scene.h"
#include "screens/profile_files.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;
using testing_support::match_driver;
using testing_support::scene_active;

namespace {

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    install_screens_hooks();
    register_scene("menu", nullptr, menu_scene_draw);
    find_scene("menu")->active = 0;  // as the boot leaves it
    quit_requested = 0;
    wave_mode = 0;
    campaign_started = 0;
    clear_trash();
    init_lantern_timers();
    lights_timer = timer{};  // not armed, as before a boot (a boot in an earlier case arms it)
    // The driver's private home is the per-user folder's parent.
    init_profiles_folder();
    fullscreen = 0;
  }
  void TearDown() override { clear_trash(); }

  void with_profile(const std::string& name) {
    add_profile(name);
    save_profiles();
  }
  // A click in the middle of a button's rest box, as a hand makes it.
  void click_on(const char* name) {
    button* b = find_button(name);
    ASSERT_NE(b, &null_button()) << name;
    d.click(b->x + b->width / 2, b->y + b->height / 2);
  }
  // The same over a name edit of the profiles panel, where it stands when shown.
  void click_on_edit(int i) {
    edit* e = find_edit(("edit" + std::to_string(i)).c_str());
    ASSERT_NE(e, &null_edit()) << i;
    d.click(e->x + e->animposx + e->width / 2, e->y + e->animposy + e->height / 2);
  }
  static bool shown(const char* name) { return find_button(name)->is_visible(); }
  fs::path progress_file(const std::string& profile) const {
    return fs::path(d.home()) / "data" / "Quorvale" / (profile + ".dat");
  }

  match_driver d;
};

TEST_F(MainMenu, OpensWithTheMainButtonsThePanelsHiddenAndTenHiddenNameEdits) {
  with_profile("alice");
  with_profile("bob");
  help_seen[3] = 1;
  last_key_up = 65;
  open_main_menu();
  d.run_for(1500);

  EXPECT_TRUE(scene_active("menu"));
  EXPECT_EQ(help_seen[3], 0);
  EXPECT_EQ(last_key_up, 0);
  for (const char* b : {"game", "survive", "settings", "scores", "exit", "change"}) {
    EXPECT_TRUE(find_button(b)->is_shown()) << b;
    EXPECT_EQ(find_button(b)->on_hover, on_hover_sound) << b;
  }
  EXPECT_EQ(find_button("game")->on_click, on_menu_game);
  EXPECT_EQ(find_button("exit")->on_click, static_cast<element_callback>(on_exit));  // not the C library's
  for (const char* b : {"continue", "newgame", "ngback", "new", "apply", "del", "cancel"})
    EXPECT_FALSE(shown(b)) << b;
  for (const char* i : {"lightsB", "empty_bg", "sc_bg", "sc_lightsA", "sc_lightsB", "profiles_bg"})
    EXPECT_FALSE(find_image(i)->is_visible()) << i;
  EXPECT_TRUE(find_image("lightsA")->is_visible());
  EXPECT_FALSE(find_label("sc4")->is_visible());
  EXPECT_FALSE(find_label("sct9")->is_visible());
  EXPECT_EQ(find_label("name")->text, "bob");

  // The edits stand above the screen, sliding down into place when shown.
  for (int i : {0, 1, 2, 9}) {
    edit* e = find_edit(("edit" + std::to_string(i)).c_str());
    ASSERT_NE(e, &null_edit()) << i;
    EXPECT_FALSE(e->is_visible());
    EXPECT_FALSE(e->is_enabled());
    EXPECT_NEAR(e->y + e->animposy, 0.3835f + 0.0665f * i, 1e-5f);
    EXPECT_EQ(e->text, i == 0 ? "alice|" : i == 1 ? "bob|" : "|");
    EXPECT_EQ(e->normal_colour, rgba(255, 255, 255, 0));
    EXPECT_EQ(e->font, "f0");
  }
}

TEST_F(MainMenu, AFirstRunOpensTheProfilesPanelReadyForANewName) {
  open_main_menu();
  d.run_for(1000);
  EXPECT_TRUE(find_image("profiles_bg")->is_visible());
  EXPECT_EQ(focused_edit, find_edit("edit0"));
}

TEST_F(MainMenu, TheCampaignSubMenuReplacesTheButtonsUntilBackAndContinueNeedsSavedProgress) {
  with_profile("alice");
  open_main_menu();
  d.run_for(1500);
  click_on("game");
  d.run_for(1000);
  for (const char* b : {"game", "survive", "settings", "scores", "exit"}) EXPECT_FALSE(shown(b)) << b;
  for (const char* b : {"continue", "newgame", "ngback"}) EXPECT_TRUE(find_button(b)->is_shown()) << b;
  EXPECT_FALSE(find_button("continue")->is_enabled()) << "no progress saved";
  EXPECT_EQ(find_button("ngback")->on_hover, on_hover_sound);

  // Progress saved meanwhile: the sub-menu opened again offers it.
  current_map = 2;
  save_current_map();
  current_map = 0;
  click_on("ngback");
  d.run_for(1000);
  for (const char* b : {"game", "survive", "settings", "scores", "exit"}) EXPECT_TRUE(find_button(b)->is_shown()) << b;
  for (const char* b : {"continue", "newgame", "ngback"}) EXPECT_FALSE(shown(b)) << b;
  click_on("game");
  d.run_for(1000);
  EXPECT_TRUE(find_button("continue")->is_enabled());
  EXPECT_EQ(current_map, 2) << "the saved map is read";

  // And the progress gone again: greyed at the next opening.
  fs::remove(progress_file("alice"));
  click_on("ngback");
  d.run_for(1000);
  click_on("game");
  d.run_for(1000);
  EXPECT_FALSE(find_button("continue")->is_enabled());
}

// "change" stays usable under the campaign sub-menu. "continue" follows
// whatever profile the panel leaves current: usable exactly when that profile
// has a map saved, in either direction and as often as it changes.
TEST_F(MainMenu, ContinueFollowsTheProfileChangedUnderTheSubMenu) {
  const auto choose = [this](int i) {
    return [this, i] {
      click_on_edit(i);
      click_on("apply");
    };
  };
  struct step {
    std::function<void()> change;
    bool enabled;
  };
  struct {
    const char* what;
    // The last one is current. A name ending in '+' has map 2 saved, in '!' a
    // progress file cut short, in '?' one naming no map of the campaign.
    std::vector<std::string> profiles;
    std::vector<step> steps;
  } cases[] = {
      {"another profile without progress chosen", {"bob", "alice+"}, {{choose(0), false}}},
      {"a new profile added", {"alice+"}, {{[this] {
         click_on("new");
         for (char c : std::string("carl")) d.type(static_cast<uint8_t>(c));
         d.key(13);
       }, false}}},
      {"the current profile deleted", {"bob", "alice+"}, {{[this] {
         click_on_edit(1);
         click_on("del");
         click_on("cancel");
       }, false}}},
      {"another profile with progress chosen", {"dora+", "alice+"}, {{choose(0), true}}},
      {"progress, none, progress again", {"bob", "alice+"}, {{choose(0), false}, {choose(1), true}}},
      {"opened without progress, then a profile with it", {"alice+", "bob"}, {{choose(0), true}}},
      {"a progress file cut short chosen, then back", {"eve!", "alice+"}, {{choose(0), false}, {choose(1), true}}},
      {"opened on a progress file naming no map", {"alice+", "eve?"}, {{choose(0), true}, {choose(1), false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    profile_names.clear();
    current_profile = -1;
    for (std::string name : c.profiles) {
      const char mark = name.back();
      if (mark == '+' || mark == '!' || mark == '?') name.pop_back();
      fs::remove(progress_file(name));
      with_profile(name);
      current_map = 2;
      if (mark == '+') save_current_map();
      if (mark == '!') std::ofstream(progress_file(name), std::ios::binary) << "\x02\x00";
      if (mark == '?') std::ofstream(progress_file(name), std::ios::binary) << std::string("\x63\0\0\0", 4);
    }
    current_map = 0;
    reset_help_seen();
    open_main_menu();
    d.run_for(1500);
    click_on("game");
    d.run_for(1000);
    ASSERT_EQ(find_button("continue")->is_enabled(), c.profiles.back().back() == '+');

    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("change " + std::to_string(i));
      click_on("change");
      d.run_for(1000);
      c.steps[i].change();
      d.run_for(1000);
      EXPECT_FALSE(find_image("profiles_bg")->is_visible()) << "the panel closed";
      EXPECT_EQ(find_button("continue")->is_enabled(), c.steps[i].enabled);
    }
    click_on("continue");
    d.run_for(200);
    if (c.steps.back().enabled) {
      // The saved map of the profile now current starts.
      EXPECT_EQ(in_game, 1);
      EXPECT_FALSE(scene_active("menu"));
      EXPECT_EQ(current_map, 2);
      continue;
    }
    // The continue takes no click, and the next new game still teaches.
    EXPECT_TRUE(scene_active("menu"));
    EXPECT_EQ(in_game, 0);
    for (uint8_t seen : help_seen) EXPECT_EQ(seen, 0);
  }
}

// The progress file went between the sub-menu's opening and the click: the
// continue finds nothing and leaves everything as it was.
TEST_F(MainMenu, AContinueWhoseProgressVanishedChangesNothing) {
  with_profile("alice");
  current_map = 3;
  save_current_map();
  open_main_menu();
  d.run_for(1500);
  click_on("game");
  d.run_for(1000);
  ASSERT_TRUE(find_button("continue")->is_enabled());
  fs::remove(progress_file("alice"));
  wave_mode = campaign_rules = 0;
  auto* sparkle = new spark({0.5f, 0.5f}, 100000);
  add_trash(sparkle);

  click_on("continue");
  d.run_for(200);

  EXPECT_TRUE(scene_active("menu"));
  EXPECT_FALSE(scene_active("game"));
  EXPECT_EQ(grid, nullptr);
  EXPECT_EQ(in_game, 0);
  EXPECT_EQ(wave_mode, 0);
  EXPECT_EQ(campaign_rules, 0);
  for (uint8_t seen : help_seen) EXPECT_EQ(seen, 0);
  EXPECT_TRUE(std::any_of(trash_list.begin(), trash_list.end(),
                          [&](const auto& t) { return t.get() == sparkle; }))
      << "the decorations were not cleared";
  EXPECT_TRUE(find_button("newgame")->is_shown()) << "the sub-menu stays";
}

TEST_F(MainMenu, TheCampaignButtonTakesDownOnlyABestTimesPanelThatIsFullyUp) {
  with_profile("alice");
  struct {
    const char* what;
    uint32_t panel_ms;
    bool panel_stays;
  } cases[] = {{"still fading in", 100, true}, {"fully up", 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open_main_menu();
    d.run_for(1500);
    for (const char* n : {"sc_bg", "sc_lightsA"}) find_image(n)->fade_in();
    d.run_for(c.panel_ms);
    on_menu_game();
    EXPECT_EQ(find_image("sc_bg")->is_visible(), c.panel_stays);
    EXPECT_EQ(find_image("sc_lightsA")->is_visible(), c.panel_stays);
  }
}

TEST_F(MainMenu, ExitEndsTheLoopAfterTheFrame) {
  with_profile("alice");
  open_main_menu();
  d.run_for(1500);
  click_on("exit");
  EXPECT_EQ(quit_requested, 1);
}

// Leaving a campaign match through the menu writes its map; a survive match,
// or a profile chosen after the match, gets nothing.
TEST_F(MainMenu, TheProgressGoesOnlyToTheProfileThatPlayedTheCampaign) {
  with_profile("alice");
  struct {
    const char* what;
    uint8_t wave_mode, campaign_started;
    bool written;
  } cases[] = {
      {"after a campaign match", 1, 1, true},
      {"after a survive match", 0, 0, false},
      {"campaign balance still set, no campaign played", 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(progress_file("alice"));
    wave_mode = c.wave_mode;
    campaign_started = c.campaign_started;
    current_map = 3;
    open_main_menu();
    EXPECT_EQ(fs::exists(progress_file("alice")), c.written);
  }

  // After a campaign match every return from the settings writes the same map again ...
  wave_mode = 1;
  campaign_started = 1;
  current_map = 4;
  open_main_menu();
  fs::remove(progress_file("alice"));
  open_main_menu();
  int32_t map = -1;
  ASSERT_TRUE(parse_progress(testing_support::slurp(progress_file("alice")), map));
  EXPECT_EQ(map, 4);
  // ... until another profile is chosen, which never receives it.
  with_profile("bob");
  open_main_menu();
  EXPECT_FALSE(fs::exists(progress_file("bob")));
  select_profile(0);
  fs::remove(progress_file("alice"));
  open_main_menu();
  EXPECT_FALSE(fs::exists(progress_file("alice"))) << "the flag went with the change of profile";
}

// Leaving a finished campaign map for the main menu through the in-game menu
// over its dialog: a won map passes the campaign on to the next map, a lost
// one keeps it where it was, and the last map has no next one.
TEST_F(MainMenu, AMapLeftThroughTheMenuOverItsWinDialogCountsAsWon) {
  with_profile("alice");
  d.register_match_scenes();
  struct {
    int32_t map;
    void (*dialog)();
    int32_t saved;
  } cases[] = {
      {1, show_win_dialog, 2},
      {1, show_lose_dialog, 1},
      {3, show_win_dialog, 4},
      {4, show_win_dialog, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << (c.dialog == show_win_dialog ? " won" : " lost"));
    start_map_game(c.map);
    d.run_for(3000);
    c.dialog();
    d.run_for(1000);
    d.key(27);
    d.run_for(1000);
    click_on("exita");
    d.run_for(1000);
    ASSERT_TRUE(shown("exit")) << "no main menu";
    int32_t map = -1;
    ASSERT_TRUE(parse_progress(testing_support::slurp(progress_file("alice")), map));
    EXPECT_EQ(map, c.saved);
    // A later return to the main menu (from the settings) writes the same map.
    open_main_menu();
    ASSERT_TRUE(parse_progress(testing_support::slurp(progress_file("alice")), map));
    EXPECT_EQ(map, c.saved);
  }
}

// The playing slots of a registered sound.
std::vector<uint32_t> playing(const char* name) {
  std::vector<uint32_t> out;
  if (sound_clip* c = find_sound(name))
    for (const sound_slot& s : c->slots)
      if (s.source) out.push_back(s.source);
  return out;
}

TEST_F(MainMenu, TheMenuMusicRestartsOnlyWhenTheMenuWasNotRunning) {
  ASSERT_TRUE(init_openal());
  for (const char* s : boot_sounds) load_sound(sound_folder, s);
  with_profile("alice");

  open_main_menu();  // from the boot
  std::vector<uint32_t> first = playing("happy0.ogg");
  ASSERT_EQ(first.size(), 1u);
  const int64_t at_start = find_sound("happy0.ogg")->slots[0].position;
  // The stream moves on as the device plays it, in real time.
  for (int i = 0; i < 200 && find_sound("happy0.ogg")->slots[0].position == at_start; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    update_sounds();
  }
  const int64_t later = find_sound("happy0.ogg")->slots[0].position;
  ASSERT_GT(later, at_start);

  // Back from the settings screen: the menu scene kept running, so did the music.
  open_main_menu();
  EXPECT_EQ(playing("happy0.ogg"), first);
  EXPECT_GE(find_sound("happy0.ogg")->slots[0].position, later);

  // Back from a match, which switched the menu off and played its own piece.
  play_sound("happy2.ogg", music_volume, true);
  find_scene("menu")->active = 0;
  open_main_menu();
  EXPECT_TRUE(playing("happy2.ogg").empty());
  ASSERT_EQ(playing("happy0.ogg").size(), 1u) << "one piece";
  EXPECT_EQ(find_sound("happy0.ogg")->slots[0].position, at_start) << "from its beginning";

  stop_all_sounds();
  close_openal();
}

TEST_F(MainMenu, LanternsGlowTogetherAtFirstThenAtRandomWholeSecondsApart) {
  with_profile("alice");
  open_main_menu();
  for (const timer& t : lantern_timers) {
    EXPECT_EQ(t.start, game_clock) << "every stored delay is 0 at first";
    EXPECT_EQ(t.duration, 1500);
    EXPECT_EQ(t.delay % 1000, 0);
    EXPECT_GE(t.delay, 0);
    EXPECT_LE(t.delay, 7000);
  }
  // Each next glow waits for the delay drawn for it.
  std::vector<int32_t> delays;
  for (const timer& t : lantern_timers) delays.push_back(t.delay);
  d.run_for(1600);
  for (int i = 0; i < lantern_count; ++i) {
    EXPECT_GE(lantern_timers[i].start - game_clock, delays[i] - 100) << i;
    EXPECT_LE(lantern_timers[i].start - game_clock, delays[i]) << i;
  }

  struct {
    float p;
    int alpha;
  } glow[] = {{0, 0}, {0.25f, 180}, {0.5f, 254}, {1, 0}};
  for (const auto& g : glow) EXPECT_EQ(lantern_alpha(g.p), g.alpha) << g.p;
}

TEST_F(MainMenu, TheLightsSwapOnlyWhileTheTitleImageIsUp) {
  with_profile("alice");
  lights_timer.delay = 0;
  lights_timer.set(500, true);
  open_main_menu();
  find_image("bg")->hide_now();
  d.run_for(2000);
  EXPECT_TRUE(find_image("lightsA")->is_visible());
  EXPECT_FALSE(find_image("lightsB")->is_visible());

  // The looping timer went on meanwhile; the next time it is done, they swap.
  find_image("bg")->show_now();
  ASSERT_TRUE(d.run_until([] { return !find_image("lightsA")->is_visible(); }, 520));
  EXPECT_TRUE(find_image("lightsB")->is_visible());
  EXPECT_EQ(find_image("lightsA")->usemoving, 0);
  EXPECT_EQ(lights_timer.start, game_clock);
  int32_t swapped_at = game_clock;
  ASSERT_TRUE(d.run_until([] { return find_image("lightsA")->is_visible(); }, 520));
  EXPECT_FALSE(find_image("lightsB")->is_visible());
  EXPECT_NEAR(game_clock - swapped_at, 500, 20);
}

TEST_F(MainMenu, OneSnowflakeFallsInEveryTenthOfASecondAtMost) {
  with_profile("alice");
  open_main_menu();
  d.run_for(1000);
  EXPECT_GE(trash_list.size(), 9u);
  EXPECT_LE(trash_list.size(), 11u);
}

// The layout and the logo pictures in a working folder of their own.
TEST_F(MainMenu, TheLogoIsShownOnlyWhenBothPicturesLoaded) {
  with_profile("alice");
  struct {
    const char* what;
    bool logo_a, logo_a_damaged, logo_na;
    bool shown;
  } cases[] = {
      {"both", true, false, true, true},
      {"logo_a damaged", true, true, true, false},
      {"no logo_a", false, false, true, false},
      {"no logo_na", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::working_folder folder;
    fs::create_directories("fsdata");
    fs::copy_file(fs::path(FROSTMARROW_ASSETS) / "data" / "main_menu.s", folder.path() / "main_menu.s");
    register_datafiles("main_menu", "");
    fs::path art = fs::path(FROSTMARROW_ASSETS) / "fsdata";
    if (c.logo_a_damaged) folder.write("fsdata/logo_a.png", "\x89PNG damaged");
    else if (c.logo_a) fs::copy_file(art / "logo_a.png", "fsdata/logo_a.png");
    if (c.logo_na) fs::copy_file(art / "logo_na.png", "fsdata/logo_na.png");
    release_resources();
    register_datafiles("main_menu", "");
    load_textures("logo_a, logo_na", "fsdata\\");
    open_main_menu();
    button* logo = find_button("logo");
    ASSERT_NE(logo, &null_button());
    EXPECT_EQ(logo->is_visible(), c.shown);
    if (c.shown) {
      texture* t = find_texture("logo_a");
      EXPECT_FLOAT_EQ(logo->width, t->width / 512.0f);
      EXPECT_FLOAT_EQ(logo->height, t->height / 512.0f);
      EXPECT_FLOAT_EQ(logo->y, 1.488f - logo->height);
      EXPECT_EQ(logo->on_click, on_website_button);
    }
  }
}

// Keys pressed together with a letter on the click that starts a match: the
// Esc let go behind the letter waits in the typed queue past the set-up's
// clear, and must not open the in-game menu in the new match's first frames.
TEST_F(MainMenu, AnEscLetGoBehindALetterOnTheClickThatStartsAMatchOpensNoInGameMenu) {
  register_scene("game", update_game_scene, draw_game_scene);
  find_scene("game")->active = 0;
  with_profile("alice");
  open_main_menu();
  d.run_for(1500);
  button* survive = find_button("survive");
  d.point(survive->x + survive->width / 2, survive->y + survive->height / 2);
  d.frame();
  d.window.left = true;
  d.frame();
  d.frame();
  // Between the two frames: 'a' and Esc pressed, then both let go.
  clear_typed_input();
  queue_typed_char('a');
  queue_typed_char(27);
  queue_key_up('A');
  queue_key_up(27);
  d.window.left = false;
  d.frame();  // takes the 'a'; the release starts the match
  ASSERT_EQ(in_game, 1);
  d.run_for(500);
  EXPECT_FALSE(ask_hook(hooks.game_menu_visible));
  EXPECT_EQ(paused, 0);
}

}  // namespace
