// Starting and ending matches with the real content: what each kind of set-up
// leaves on the screen and in the match state, the order of its random draws,
// a continue without a usable saved map, and a teardown that frees everything
// once and can run again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/match_driver.h"
#include "engine/effects.h"
#include "engine/input.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/combat/shots.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/editor_scene.h"
#include "game/match/match_setup.h"
#include "game/match/bonuses.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tooltips.h"
#include "game/match/tower_buttons.h"
#include "game/match/tower_tooltips.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"
#include "ui/widgets.h"

namespace {

using testing_support::match_driver;

// What the screens would store as the profile's progress, and give back.
int32_t saved_map = -1;
int save_calls = 0;
bool grid_at_save = false;

void install_progress_stand_ins() {
  saved_map = -1;
  save_calls = 0;
  screens.save_current_map = [] {
    ++save_calls;
    saved_map = current_map;
    grid_at_save = grid != nullptr;
  };
  screens.load_current_map = [] {
    if (saved_map < 0) return false;
    current_map = saved_map;
    return true;
  };
}

match_driver::options with_sounds() {
  match_driver::options o;
  o.sounds = true;
  return o;
}

bool shown(const char* label) { return find_label(label)->is_visible(); }

int playing(const char* name) { return sound_slots_playing(name); }

struct setup_case {
  const char* name;
  std::function<void()> start;
  int32_t map;
  uint8_t waves;          // wave_mode
  uint8_t campaign;       // campaign_rules
  int32_t presents_left;
  bool waves_counter;     // "waves" and "hud_waves" shown
  bool presents_counter;  // "presents" and "hud_presents" shown
  int32_t gate_ms;
  int32_t clock_seconds;
  int32_t help_page;      // index in help_files of the page shown; -1 none
  bool click_still_playing;

  friend void PrintTo(const setup_case& c, std::ostream* os) { *os << c.name; }
};

class MatchSetup : public ::testing::TestWithParam<setup_case> {};

TEST_P(MatchSetup, LeavesTheMatchAsItsModeWants) {
  const setup_case& c = GetParam();
  match_driver d(with_sounds());
  d.register_match_scenes();
  install_progress_stand_ins();
  saved_map = 4;  // what a continue finds
  reset_help_seen();
  help_on = 0;

  c.start();

  EXPECT_EQ(current_map, c.map);
  EXPECT_EQ(wave_mode, c.waves);
  EXPECT_EQ(campaign_rules, c.campaign);
  EXPECT_EQ(in_game, 1);
  EXPECT_EQ(presents_left, c.presents_left);
  EXPECT_EQ(shown("waves"), c.waves_counter);
  EXPECT_EQ(find_image("hud_waves")->is_visible(), c.waves_counter);
  EXPECT_EQ(shown("presents"), c.presents_counter);
  EXPECT_EQ(find_image("hud_presents")->is_visible(), c.presents_counter);
  EXPECT_TRUE(shown("money"));
  EXPECT_EQ(wave_gate.duration, c.gate_ms);
  EXPECT_EQ(wave_gate.start, game_clock);
  EXPECT_EQ(clock_seconds, c.clock_seconds);
  EXPECT_EQ(clock_minutes, 0);
  EXPECT_EQ(spawn_timer.duration, c.campaign ? monster_create_pause_c : monster_create_pause);
  EXPECT_EQ(player_money, 350) << "start_money of the balance";

  EXPECT_EQ(find_image("help_bg")->is_visible(), c.help_page >= 0);
  if (c.help_page >= 0) {
    EXPECT_EQ(help_index, c.help_page);
  }
  EXPECT_EQ(playing("click.ogg"), c.click_still_playing ? 1 : 0);
  EXPECT_EQ(playing("happy1.ogg") + playing("happy2.ogg"), 1) << "one of the two pieces";
  EXPECT_EQ(playing("happy0.ogg"), 0);

  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->map_index, c.map);
  ASSERT_NE(the_elf, nullptr);
  EXPECT_EQ(grid->cell_from_point(the_elf->position()), elf_home);
  ASSERT_EQ(the_elf->path.size(), 1u) << "the first leg starts and ends at home";
  EXPECT_EQ(the_elf->path.front(), elf_home);
  ASSERT_NE(the_snowman, nullptr);
  EXPECT_FLOAT_EQ(the_snowman->x, 1.36f);
  EXPECT_FLOAT_EQ(the_snowman->y, 0.21f);
  EXPECT_EQ(find_scene("game")->active, 1);
  EXPECT_EQ(find_scene("menu")->active, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MatchSetup,
    ::testing::Values(
        setup_case{"survive", start_survive_game, 4, 0, 0, 6, false, false, 70, 0, -1, true},
        setup_case{"map0", [] { start_map_game(0); }, 0, 1, 1, 6000, true, true, 7000, 35, 0, false},
        setup_case{"map2", [] { start_map_game(2); }, 2, 1, 1, 6000, true, true, 7000, 45, -1, false},
        setup_case{"map4", [] { start_map_game(4); }, 4, 1, 0, 6, true, false, 7000, 55, 12, false},
        setup_case{"continue_on_map4", continue_campaign, 4, 1, 0, 60000, true, true, 7000, 0, -1, true}),
    [](const ::testing::TestParamInfo<setup_case>& p) { return std::string(p.param.name); });

TEST(MatchSetupSteps, AMapGameStoresItsMapAsProgressOnceTheGridIsLoaded) {
  match_driver d;
  d.register_match_scenes();
  install_progress_stand_ins();
  start_map_game(3);
  EXPECT_EQ(save_calls, 1);
  EXPECT_EQ(saved_map, 3);
  EXPECT_TRUE(grid_at_save);
}

TEST(MatchSetupSteps, AContinueSkipsTheTutorialWhereverItResumes) {
  match_driver d;
  d.register_match_scenes();
  install_progress_stand_ins();
  reset_help_seen();
  saved_map = 0;  // the map with the first tutorial page
  continue_campaign();
  EXPECT_EQ(current_map, 0);
  for (uint8_t seen : help_seen) EXPECT_EQ(seen, 1);
  EXPECT_FALSE(find_image("help_bg")->is_visible());
  EXPECT_EQ(presents_left, 60000);
  EXPECT_EQ(save_calls, 0) << "continuing writes no progress";
}

// The progress a continue can find, and what it makes of it.
TEST(MatchSetupSteps, AContinueWithoutAUsableSavedMapStartsNothing) {
  struct stored {
    const char* what;
    bool found;
    int32_t map;
  };
  for (const stored& s : {stored{"no progress", false, 0}, stored{"map 5", true, 5}, stored{"map -1", true, -1}}) {
    SCOPED_TRACE(s.what);
    match_driver d;
    d.register_match_scenes();
    reset_help_seen();
    current_map = 2;
    static stored current;
    current = s;
    screens.load_current_map = [] {
      if (!current.found) return false;
      current_map = current.map;
      return true;
    };
    add_trash(new spark({0.5f, 0.5f}, 1000));
    wave_mode = campaign_rules = in_game = 0;

    continue_campaign();

    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(the_elf, nullptr);
    EXPECT_EQ(current_map, 2) << "the map is left as it was";
    EXPECT_EQ(find_scene("game")->active, 0);
    EXPECT_EQ(find_scene("menu")->active, 1);
    EXPECT_TRUE(element_list.empty()) << "no screen is built";
    // Nothing else changed either: a new game started next still teaches.
    EXPECT_EQ(trash_list.size(), 1u);
    for (uint8_t seen : help_seen) EXPECT_EQ(seen, 0);
    EXPECT_EQ(wave_mode, 0);
    EXPECT_EQ(campaign_rules, 0);
    EXPECT_EQ(in_game, 0);
    clear_trash();
  }
}

// With a fixed seed the set-up's draws come in their order: the seed, the deal
// of the first wave's presents, then the choice of music.
TEST(MatchSetupSteps, AFixedSeedRepeatsTheWaveDealAndTheMusic) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 12345u}) {
    SCOPED_TRACE(seed);
    match_driver d(match_driver::options{.sounds = true, .seed = seed});
    d.register_match_scenes();
    install_progress_stand_ins();
    start_map_game(1);
    uint8_t dealt[present_flag_count];
    std::memcpy(dealt, present_flags, sizeof dealt);
    ASSERT_FALSE(wave_list.empty());

    std::srand(seed);
    deal_present_flags(wave_list[0]);
    const bool happy1 = std::rand() % 2 == 0;
    EXPECT_EQ(std::memcmp(dealt, present_flags, sizeof dealt), 0);
    EXPECT_EQ(playing("happy1.ogg"), happy1 ? 1 : 0);
    EXPECT_EQ(playing("happy2.ogg"), happy1 ? 0 : 1);
    end_match();
  }
}

TEST(MatchSetupSteps, PanelsAndDialogsStartHiddenAndTheButtonsGetTheirCallbacks) {
  match_driver d;
  d.register_match_scenes();
  static int menu_opened = 0, hovered = 0, volume = 0;
  screens.open_game_menu = [] { ++menu_opened; };
  screens.on_hover_sound = [] { ++hovered; };
  screens.on_volume_scroll = [] { ++volume; };
  start_survive_game();

  for (const char* name : {"twr1", "twr2", "twr3", "win_continue", "lose_replay", "help_disable", "help_continue",
                           "continue", "replay", "settings", "exita", "back_set", "fullscreen", "bs0", "bs1"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(find_button(name), &null_button()) << "the layout has it";
    EXPECT_FALSE(find_button(name)->is_visible());
  }
  for (const char* name : {"win_bg", "lose_bg", "help_bg", "gamemenu0", "gamemenuset", "towerhelp",
                           "towerhelp_img5", "bonus_help3", "arrow8", "check", "empty_bg"})
    EXPECT_FALSE(find_image(name)->is_visible()) << name;
  for (const char* name : {"help_text", "towerhelptext", "towerhelptext0", "bonus_text0"})
    EXPECT_FALSE(find_label(name)->is_visible()) << name;
  EXPECT_FALSE(find_scroll("scroll0")->is_visible());
  EXPECT_TRUE(find_button("tower")->is_visible());
  EXPECT_TRUE(find_button("tomenu")->is_visible());
  EXPECT_TRUE(find_image("img_leftA")->is_visible()) << "one set of lights fades in";
  EXPECT_FALSE(find_image("img_leftB")->is_visible());

  struct wired {
    const char* button;
    element_callback click, hover, leave;
  };
  for (const wired& w : {wired{"tower", on_tower_button, on_tower_build_focus, on_tower_build_leave},
                         wired{"twr1", on_upgrade_1, on_upgrade1_focus, hide_tower_upgrade_help},
                         wired{"twr2", on_upgrade_2, on_upgrade2_focus, hide_tower_upgrade_help},
                         wired{"twr3", on_upgrade_3, on_upgrade3_focus, hide_tower_upgrade_help},
                         wired{"bonus0", on_bonus0_click, on_bonus0_focus, on_bonus0_leave},
                         wired{"bonus1", on_bonus1_click, on_bonus1_focus, on_bonus1_leave},
                         wired{"bonus2", on_bonus2_click, on_bonus2_focus, on_bonus2_leave},
                         wired{"bonus3", on_bonus3_click, on_bonus3_focus, on_bonus3_leave},
                         wired{"tomenu", screens.open_game_menu, screens.on_hover_sound, nullptr},
                         wired{"exita", nullptr, screens.on_hover_sound, nullptr}}) {
    SCOPED_TRACE(w.button);
    button* b = find_button(w.button);
    EXPECT_EQ(b->on_click, w.click);
    if (w.hover) {
      EXPECT_EQ(b->on_hover, w.hover);
    }
    if (w.leave) {
      EXPECT_EQ(b->on_leave, w.leave);
    }
  }
  EXPECT_EQ(find_scroll("scroll1")->on_click, screens.on_volume_scroll);

  // The menu button works as a player clicks it.
  button* menu = find_button("tomenu");
  d.run_for(3000);
  d.click(menu->x + menu->width / 2, menu->y + menu->height / 2);
  EXPECT_EQ(menu_opened, 1);
}

// An item marked in one match and not delivered is still marked when the next
// one starts: only the new elf's first update clears it.
TEST(MatchSetupSteps, CarriedOverStateSurvivesTheNextSetUp) {
  match_driver d;
  d.register_match_scenes();
  start_survive_game();
  picked_types[0] = 2;
  damage_multiplier = 2;
  placing_tower = 0;
  end_match();
  start_map_game(1);
  EXPECT_EQ(picked_types[0], 2);
  EXPECT_EQ(damage_multiplier, 2);
  EXPECT_EQ(picked_count, 0) << "reset by every set-up";
}

// A cell in the open middle of the map where a tower may stand now.
bool free_ground(vec2& at) {
  for (int32_t i = 0; i < ground_cell_count; ++i) {
    at = grid->cell_centre(ground_cells[i].x, ground_cells[i].y);
    if (grid->can_build_at(at.x, at.y) && at.y < 1.2f && at.y > 0.3f && at.x > 0.3f && at.x < 1.5f) return true;
  }
  return false;
}

// A tower taken in hand and not placed is put down by every set-up: carried
// over, the next match's first click on free ground would buy one.
TEST(MatchSetupSteps, EverySetUpPutsDownATowerInHand) {
  match_driver d;
  d.register_match_scenes();
  install_progress_stand_ins();
  struct row {
    const char* what;
    void (*first)();
    void (*next)();
  } rows[] = {
      {"the same map again, as a replay starts it", [] { start_map_game(2); }, [] { start_map_game(2); }},
      {"survive after a campaign map", [] { start_map_game(1); }, start_survive_game},
      {"a continued campaign", [] { start_map_game(3); }, continue_campaign},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    help_on = 0;
    r.first();
    d.run_for(3000);
    placing_tower = 1;
    end_match();
    r.next();
    EXPECT_EQ(placing_tower, 0);
    d.run_for(3000);  // the display's fades end
    const int32_t money = player_money;
    vec2 at;
    ASSERT_TRUE(free_ground(at));
    d.click(at.x, at.y);
    EXPECT_TRUE(tower_list.empty()) << "the first click on free ground buys nothing";
    EXPECT_EQ(player_money, money);
    end_match();
  }
  reset_help_seen();
  screens = screen_calls{};
}

int menus_opened = 0;

TEST(MatchSetupSteps, AnEscLeftOverFromTheMenusDoesNotOpenTheMatchMenu) {
  match_driver d;
  d.register_match_scenes();
  menus_opened = 0;
  screens.open_game_menu = [] { ++menus_opened; };
  last_key_up = 27;  // let go on the main menu, which takes no Esc
  start_survive_game();
  d.frame();
  EXPECT_EQ(menus_opened, 0);
  d.key(27);
  EXPECT_EQ(menus_opened, 1) << "an Esc in the match still opens it";
  screens = screen_calls{};
}

// Nothing of a match stands once it has been torn down.
void expect_no_match_left() {
  EXPECT_EQ(in_game, 0);
  EXPECT_EQ(grid, nullptr);
  EXPECT_EQ(the_elf, nullptr);
  EXPECT_EQ(the_snowman, nullptr);
  EXPECT_EQ(selected_tower, nullptr);
  EXPECT_TRUE(enemy_list.empty());
  EXPECT_TRUE(tower_list.empty());
  EXPECT_TRUE(click_list.empty());
  EXPECT_TRUE(combat_world.entities.empty());
  EXPECT_TRUE(combat_world.actions.empty());
  EXPECT_TRUE(live_effects.empty());
  EXPECT_TRUE(trash_list.empty());
  EXPECT_TRUE(sleep_list.empty());
  EXPECT_EQ(zzz_effect, 0);
}

// A match with one of everything, then the teardown: every object goes once
// (the sanitizer build sees a second delete or a leak), and a second teardown,
// or one without a match, finds nothing to free.
TEST(MatchTeardown, FreesEveryObjectOnceAndCanRunAgain) {
  match_driver d;
  d.register_match_scenes();
  ASSERT_TRUE(load_effects());
  start_survive_game();
  enemy_list.push_back(new enemy(grid->cell_centre(20, 20), false));
  enemy_list.back()->poison_effect = start_effect("death", {1, 1}, true);
  tower_list.push_back(new tower(grid->cell_centre(22, 22)));
  selected_tower = tower_list.back();
  click_list.push_back(new click(grid->cell_centre(21, 21), true));
  the_elf->add_job({1, 1, tower_list.back(), nullptr});
  combat_world.add_action(new BulletSnowBall<MyEntity>({1, 1}, {1.2f, 1.1f}, hitdata{}, 1.0f));
  add_sleep(new CSleep({0.3f, 0.3f}));
  zzz_effect = start_effect("zzz", {1.37f, 0.17f}, true);
  clock_seconds = 12;
  monsters_created = 9;
  presents_left = 3;
  ASSERT_FALSE(live_effects.empty());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    end_match();
    expect_no_match_left();
    EXPECT_EQ(clock_seconds, 0);
    EXPECT_EQ(monsters_created, 0);
    EXPECT_EQ(presents_left, 6);
    EXPECT_EQ(find_scene("menu")->active, 1);
    EXPECT_EQ(find_scene("game")->active, 0);
    EXPECT_FALSE(element_list.empty()) << "the screen stays for the caller to replace";
  }
}

TEST(MatchTeardown, ASetUpWithoutATeardownFirstStillStartsClean) {
  match_driver d;
  d.register_match_scenes();
  start_survive_game();
  enemy_list.push_back(new enemy(grid->cell_centre(20, 20), false));
  tower_list.push_back(new tower(grid->cell_centre(22, 22)));
  start_map_game(2);
  EXPECT_TRUE(enemy_list.empty());
  EXPECT_TRUE(tower_list.empty());
  EXPECT_TRUE(combat_world.entities.empty());
  EXPECT_EQ(grid->map_index, 2);
}

// A help page left open when the match ends names an image of the old screen;
// its bobbing is forgotten with it.
TEST(MatchTeardown, AnOpenHelpPageStopsBobbingWithItsScreen) {
  match_driver d;
  d.register_match_scenes();
  reset_help_seen();
  start_map_game(0);
  ASSERT_FALSE(help_pulse.target.empty());
  end_match();
  EXPECT_TRUE(help_pulse.target.empty());
}

// A survive match played for a while, as a player plays it: the tower button,
// a site on open ground, the elf building it, monsters coming and dying. Then
// leaving: nothing of the match stays (the sanitizer build reports a leak).
TEST(MatchTeardown, APlayedMatchLeavesNothingBehind) {
  match_driver d(match_driver::options{.seed = 11u});
  d.register_match_scenes();
  ASSERT_TRUE(load_effects());
  d.frame();
  start_survive_game();
  d.run_for(2500);  // the HUD fades in, the first monsters come
  button* build = find_button("tower");
  d.click(build->x + build->width / 2, build->y + build->height / 2);
  ASSERT_EQ(placing_tower, 1);
  cell_xy site{-1, -1};
  for (int32_t i = 0; i < ground_cell_count && site.x < 0; ++i) {
    const vec2 p = grid->cell_centre(ground_cells[i].x, ground_cells[i].y);
    if (grid->can_build_at(p.x, p.y) && p.y < 1.2f && p.y > 0.3f && p.x > 0.3f && p.x < 1.5f) site = ground_cells[i];
  }
  ASSERT_GE(site.x, 0);
  const vec2 p = grid->cell_centre(site.x, site.y);
  d.click(p.x, p.y);
  ASSERT_EQ(tower_list.size(), 1u);
  d.run_for(15000);
  EXPECT_FALSE(enemy_list.empty() && trash_list.empty()) << "the match was under way";

  end_match();
  expect_no_match_left();
  d.run_for(200);  // frames after the match touch none of it
}

class EditorScene : public ::testing::Test {
 protected:
  // A map loaded as a match does, with the HUD out of the way.
  void SetUp() override {
    d.register_match_scenes();
    register_scene("editor", update_editor_scene, nullptr);
    start_map_game(1);
    find_scene("game")->active = 0;
    delete_elements();
    marked_cells.clear();
  }
  match_driver d;
};

TEST_F(EditorScene, HoldingTheLeftButtonMarksEachCellOnceAndTheRightUnmarks) {
  const vec2 a = grid->cell_centre(10, 12), b = grid->cell_centre(11, 12);
  d.point(a.x, a.y);
  d.window.left = true;
  d.run_for(500);
  ASSERT_EQ(marked_cells.size(), 1u);
  EXPECT_EQ(marked_cells[0], (cell_xy{10, 12}));
  d.point(b.x, b.y);
  d.run_for(200);
  d.window.left = false;
  d.frame();
  ASSERT_EQ(marked_cells.size(), 2u);
  EXPECT_EQ(marked_cells[1], (cell_xy{11, 12}));

  d.point(a.x, a.y);
  d.window.right = true;
  d.frame();
  d.window.right = false;
  d.frame();
  ASSERT_EQ(marked_cells.size(), 1u);
  EXPECT_EQ(marked_cells[0], (cell_xy{11, 12}));
}

TEST_F(EditorScene, F1StartsFromTheMapsGroundAndF2IsTakenForNothing) {
  marked_cells.push_back({1, 1});
  d.key(112);
  ASSERT_EQ(marked_cells.size(), static_cast<size_t>(ground_cell_count));
  EXPECT_EQ(marked_cells.front(), ground_cells[0]);
  d.key(113);
  EXPECT_EQ(last_key_up, 0);
  EXPECT_EQ(marked_cells.size(), static_cast<size_t>(ground_cell_count));
}

TEST_F(EditorScene, DoesNothingWithoutAGrid) {
  end_match();
  d.key(112);
  EXPECT_TRUE(marked_cells.empty());
}

}  // namespace
