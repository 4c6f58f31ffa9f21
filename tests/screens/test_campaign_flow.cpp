// The campaign's way from screen to screen: the intro, a story page after each
// won map, the final page and the credits; the win, lose and survive dialogs and
// the replays. The working folder is our content with the story lists chosen by
// each test, so a page can be missing, damaged or hostile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/match_driver.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tutorial.h"
#include "screens/best_times.h"
#include "screens/credits.h"
#include "screens/end_dialogs.h"
#include "screens/game_menu.h"
#include "screens/profile_files.h"
#include "screens/screens_hooks.h"
#include "screens/story_pages.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;

namespace {

// Counts the calls that would open the main menu. SetUp puts a counting function in place of the
// real one, so a test can check that the menu is asked for exactly once without building it.
int menus_opened = 0;

// Names without folder or extension; shipped_lists() turns each into data/story/name.dat.
const char* const list_files[] = {"intro", "story0", "story1", "story2", "story3", "final",
                                  "destroy_start", "destroy", "destroy_end"};

// Runs the campaign on the headless driver, in a working folder whose story lists the test decides
// on. Tests move on as a player does, by clicking the buttons of pages and dialogs, and then look
// at the active scene, the map number and the loaded textures.
class CampaignFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    install_screens_hooks();
    menus_opened = 0;
    // Set after install_screens_hooks(), so that the counting function is the one in force.
    screens.open_main_menu = [] { ++menus_opened; };
    register_scene("menu", nullptr, nullptr);
    register_scene("game", nullptr, nullptr);
    // The title scene gets its real update function, because tests run the credits to their end.
    // The menu and game scenes are bare entries whose active flag is all that is looked at.
    register_scene("title", title_scene_update, nullptr);
    // Both scenes start switched off, so finding one active later means that the tested code
    // switched it on.
    find_scene("game")->active = 0;
    find_scene("title")->active = 0;
    make_working_folder();
  }
  void TearDown() override { screens = screen_calls{}; }

  // Our content by links, except the story lists, which each test writes.
  void make_working_folder() {
    const fs::path assets = FROSTMARROW_ASSETS;
    const fs::path root = fs::path(d.home()) / "work";
    // Links the entries of a folder one by one and leaves out the one that the caller will build
    // by hand.
    auto link_all_but = [](const fs::path& from, const fs::path& to, const char* except) {
      fs::create_directories(to);
      for (const auto& e : fs::directory_iterator(from))
        if (e.path().filename() != except) fs::create_symlink(e.path(), to / e.path().filename());
    };
    // The data and story folders must be real folders. If either were a link, write_list() would
    // write through it into the shipped content.
    link_all_but(assets, root, "data");
    link_all_but(assets / "data", root / "data", "story");
    fs::create_directories(root / "data" / "story");
    // Only the .s files are linked, so a list that the test has not written is missing.
    for (const auto& e : fs::directory_iterator(assets / "data" / "story"))
      if (e.path().extension() == ".s") fs::create_symlink(e.path(), root / "data" / "story" / e.path().filename());
    // write_list() uses a relative path and depends on this change of folder.
    fs::current_path(root);
  }
  static void write_list(const std::string& name, const std::string& text) {
    std::ofstream("data/story/" + name + ".dat", std::ios::binary) << text;
  }
  // The lists as shipped, each line ended as a DOS editor ends it.
  static void shipped_lists() {
    for (const char* name : list_files) {
      std::ifstream in(fs::path(FROSTMARROW_ASSETS) / "data" / "story" / (std::string(name) + ".dat"));
      std::string line;
      // Takes the first line without its line feed; the carriage return and line feed are then
      // added, so a reader that strips only the line feed would keep a stray character in the last
      // name.
      std::getline(in, line);
      write_list(name, line + "\r\n");
    }
  }

  static bool active(const char* name) { return find_scene(name)->active == 1; }
  // A texture can be registered without being loaded, so the handle has to be checked as well as
  // the entry.
  static bool loaded(const char* name) {
    texture* t = find_texture(name);
    return t && t->handle != 0;
  }
  // A click in the middle of a button once its fade has ended.
  void click_on(const char* name) {
    d.run_for(2500);
    button* b = find_button(name);
    // Looking up an unknown name is checked against null_button(), not a null pointer. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(b, &null_button()) << name;
    d.click(b->x + b->width / 2, b->y + b->height / 2);
  }
  // Wins the current match and leaves by the dialog's button, which leads to a story page, the
  // next map or the credits.
  void win_and_go_on() {
    d.frame();
    show_win_dialog();
    click_on("win_continue");
  }

  // Pictures are switched on because loaded() looks for texture handles, and the fixed seed makes
  // runs repeatable.
  static testing_support::match_driver::options with_pictures() {
    testing_support::match_driver::options o;
    o.pictures = true;
    o.seed = 1;
    return o;
  }
  testing_support::match_driver d{with_pictures()};
};

// No list is written, so there is no page to show and each win must not get stuck on one. The
// first pass wins map 0 and expects map 1; the win after the loop is that of map 4.
TEST_F(CampaignFlow, WithoutStoryListsEachWinLeadsStraightToTheNextMap) {
  on_new_game();
  EXPECT_TRUE(active("game"));
  EXPECT_EQ(current_map, 0);
  EXPECT_EQ(wave_mode, 1);
  for (int map = 1; map <= 4; ++map) {
    win_and_go_on();
    EXPECT_TRUE(active("game")) << map;
    EXPECT_EQ(current_map, map);
    EXPECT_FALSE(find_image("win_bg")->is_visible()) << "a new match, map " << map;
    EXPECT_EQ(paused, map == 4 ? 1 : 0) << "only map 4 opens on a tutorial page";
  }
  win_and_go_on();
  EXPECT_TRUE(active("title")) << "map 4 won: the credits";
  EXPECT_FALSE(active("game"));
  EXPECT_TRUE(element_list.empty());
  // Without a key press the credits end by themselves within 50.1 seconds and ask for the menu
  // once.
  d.run_for(50100);
  EXPECT_EQ(menus_opened, 1);
  EXPECT_FALSE(active("title"));
}

// Page n follows the win of map n and leads to map n + 1: winning map 2 shows story2_pic, and its
// button starts map 3. Checking the handle before and after the click shows that the pictures do
// not pile up over the campaign.
TEST_F(CampaignFlow, EachPageShowsItsPicturesAndReleasesThemWhenLeft) {
  shipped_lists();
  on_new_game();
  EXPECT_FALSE(active("game")) << "the intro is a screen of its own";
  EXPECT_TRUE(active("menu"));
  EXPECT_EQ(find_image("picture")->texture1, "intro_pic");
  EXPECT_TRUE(loaded("intro_pic")) << "the line end is no part of the name";
  click_on("continue");
  EXPECT_FALSE(loaded("intro_pic"));
  EXPECT_TRUE(active("game"));
  EXPECT_EQ(current_map, 0);

  for (int map = 0; map <= 3; ++map) {
    const std::string picture = "story" + std::to_string(map) + "_pic";
    win_and_go_on();
    EXPECT_FALSE(active("game")) << map;
    EXPECT_EQ(find_image("picture")->texture1, picture);
    EXPECT_TRUE(loaded(picture.c_str()));
    click_on("continue");
    EXPECT_FALSE(loaded(picture.c_str()));
    EXPECT_TRUE(active("game"));
    EXPECT_EQ(current_map, map + 1);
  }
  win_and_go_on();
  EXPECT_EQ(find_image("picture")->texture1, "final_pic");
  EXPECT_TRUE(loaded("final_pic"));
  click_on("continue");
  EXPECT_FALSE(loaded("final_pic"));
  EXPECT_TRUE(active("title"));
  d.run_for(3000);
  d.key(27);
  EXPECT_EQ(menus_opened, 1) << "Esc ends the credits";
}

TEST_F(CampaignFlow, AHostileListLoadsNothingOutsideTheStoryPictures) {
  // One name climbs out of the story folder, one is good and one is 40 letters long. The good one
  // must still load between the two bad ones.
  write_list("intro", "../../fsdata/splash1, intro_pic, " + std::string(40, 'a') + "\n");
  // This list names a picture of the menu, loaded below before the page opens. Leaving the page
  // must release intro_pic and keep background.
  write_list("destroy_start", "../menu/background,intro_pic\n");
  load_textures("background", "tex\\menu\\");
  on_new_game();
  EXPECT_TRUE(loaded("intro_pic"));
  EXPECT_EQ(find_texture("../../fsdata/splash1"), nullptr);
  // Looks at the path of each registered texture, so a climbing name would also be caught if it
  // were registered under another key.
  for (const auto& [name, t] : texture_registry) EXPECT_EQ(t.path.find(".."), std::string::npos) << t.path;
  EXPECT_EQ(texture_registry.count(std::string(40, 'a')), 0u);
  // The long name must be refused outright, not shortened to 31 letters and loaded under that
  // name.
  EXPECT_EQ(texture_registry.count(std::string(31, 'a')), 0u);
  click_on("continue");
  EXPECT_FALSE(loaded("intro_pic"));
  EXPECT_TRUE(loaded("background"));
  EXPECT_EQ(current_map, 0);
}

TEST_F(CampaignFlow, ADialogAskedForInEveryFrameActsOnce) {
  start_map_game(2);
  d.frame();
  show_win_dialog();
  // The start of the fade is kept and compared after 30 more calls. If each call began the fade
  // again, the start would move along with the clock and the dialog would never finish appearing.
  const int32_t fade_start = find_image("win_bg")->anim.start;
  for (int i = 0; i < 30; ++i) {
    d.frame();
    show_win_dialog();
  }
  EXPECT_EQ(find_image("win_bg")->anim.start, fade_start);
  // The win of map 2 leads to its own story page.
  EXPECT_EQ(find_button("win_continue")->on_click, show_story2);
  EXPECT_EQ(paused, 1);

  // In survive the button keeps the callback it had.
  start_survive_game();
  // Survive has no next map, so calling the win dialog there must not set a new target for the
  // button.
  element_callback before = find_button("win_continue")->on_click;
  show_win_dialog();
  EXPECT_EQ(find_button("win_continue")->on_click, before);
}

TEST_F(CampaignFlow, TheSurviveGameOverRecordsOneResultAndLeadsToTheMainMenu) {
  init_profiles_folder();
  add_profile("runner");
  start_survive_game();
  clock_hours = 0;
  clock_minutes = 7;
  clock_seconds = 5;
  // The game over is asked for in 20 frames running, but the file must end up with a single
  // result, taken from the clock values set above.
  for (int i = 0; i < 20; ++i) {
    show_survive_game_over();
    d.frame();
  }
  load_scores();
  ASSERT_EQ(score_list.size(), 1u);
  EXPECT_EQ(score_name(score_list[0]), "runner");
  EXPECT_EQ(score_time_text(score_list[0]), "0:7:5");
  EXPECT_EQ(paused, 1);
  // The button that replays a lost campaign map serves here as the way out: it wears the continue
  // pictures, and its click opens the main menu instead of a new match.
  button* leave = find_button("lose_replay");
  EXPECT_EQ(leave->texture1, "continue_up");
  EXPECT_EQ(leave->texture2, "continue_mark");
  EXPECT_EQ(leave->texture3, "continue_down");
  click_on("lose_replay");
  EXPECT_EQ(menus_opened, 1);
}

// Covers both ways to a replay, the in-game menu and the lose dialog, for campaign maps and for
// survive. Map 0 is among the rows because a replay must not take it for "no map".
TEST_F(CampaignFlow, AReplayStartsTheSameMatchAgainWithTheTutorialOff) {
  struct row {
    int map;  // -1: survive
    bool from_menu;
  } rows[] = {{2, false}, {2, true}, {0, false}, {-1, false}, {-1, true}};
  for (const row& r : rows) {
    if (r.map < 0) start_survive_game();
    else start_map_game(r.map);
    // Set to 1 so that the 0 expected after the click proves that the replay switched it off.
    help_on = 1;
    placing_tower = 1;  // a tower in hand is not carried into the new match
    d.frame();
    if (r.from_menu) open_game_menu();
    else show_lose_dialog();
    EXPECT_EQ(paused, 1);
    // The in-game menu and the lose dialog have a replay button each, under different names.
    click_on(r.from_menu ? "replay" : "lose_replay");
    EXPECT_EQ(help_on, 0) << r.map << r.from_menu;
    EXPECT_EQ(paused, 0) << r.map << r.from_menu;
    EXPECT_EQ(placing_tower, 0) << r.map << r.from_menu;
    EXPECT_TRUE(active("game"));
    EXPECT_EQ(wave_mode, r.map >= 0 ? 1 : 0);
    // Survive is played on map 4 with wave_mode 0, so the map number alone does not tell it from
    // the campaign's map 4.
    EXPECT_EQ(current_map, r.map >= 0 ? r.map : 4);
    EXPECT_FALSE(find_image("lose_bg")->is_visible()) << "a fresh match";
    EXPECT_FALSE(find_image("gamemenu0")->is_visible());
  }
}

}  // namespace
