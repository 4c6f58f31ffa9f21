// The profiles panel on the main menu's screen: the first run, choosing,
// creating and deleting profiles, with the list and settings files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/settings_values.h"
#include "menu_fixture.h"
#include "screens/profile_files.h"
#include "screens/profiles_panel.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;

namespace {

using testing_support::files_below;

class ProfilesPanel : public testing_support::menu_test {
 protected:
  // The start-up with these profiles on disk, then the menu and the panel open.
  void open_with(const std::string& list) {
    put("profiles.dat", list);
    init_profiles_folder();
    build_menu();
    open_profiles_panel();
    settle();
  }
  bool panel_up() { return find_image("profiles_bg")->is_visible(); }
  bool menu_buttons_enabled() {
    for (const char* b : {"change", "game", "survive", "settings", "scores", "exit"})
      if (!find_button(b)->is_enabled()) return false;
    return true;
  }
};

TEST_F(ProfilesPanel, FirstRunForcesANameThenWritesItsFiles) {
  init_profiles_folder();
  build_menu();
  open_profiles_panel();
  settle();
  edit* entry = name_field(0);
  EXPECT_EQ(focused_edit, entry);
  EXPECT_TRUE(entry->is_enabled());
  EXPECT_TRUE(find_button("apply")->is_visible());
  for (const char* b : {"new", "del", "cancel"}) EXPECT_FALSE(find_button(b)->is_visible()) << b;
  EXPECT_FALSE(menu_buttons_enabled());

  // Nothing typed: the panel stays and nothing is written.
  click_on(*find_button("apply"));
  press_enter();
  EXPECT_TRUE(panel_up());
  EXPECT_EQ(read("profiles.dat"), "0 -1\n");
  EXPECT_EQ(files_below(folder()), std::vector<std::string>{"profiles.dat"});

  type("player1");
  press_enter();
  EXPECT_EQ(read("profiles.dat"), "1 0\nplayer1\n");
  EXPECT_EQ(read("player1.s"),
            "profile {\n  width 1024\n  height 768\n  fullscreen 1\n  sound 1.000\n  music 1.000\n}\n");
  EXPECT_EQ(find_label("name")->text, "player1");
  EXPECT_FALSE(panel_up());
  EXPECT_FALSE(entry->is_enabled());
  EXPECT_TRUE(menu_buttons_enabled());
  EXPECT_EQ(find_button("new")->on_click, on_profile_new);
  EXPECT_EQ(find_button("del")->on_click, on_delete_profile);
}

// The field takes only what a name may hold, so what it shows is what Enter
// applies: blanks, letters beyond ASCII, the characters a file name cannot
// hold and a leading '.' never enter it.
TEST_F(ProfilesPanel, TheNameFieldTakesOnlyWhatANameMayHold) {
  struct row {
    std::string typed;
    std::string shown;
  } rows[] = {
      {"Bob Smith", "BobSmith"},
      {"J\xf6rg", "Jrg"},  // the o with two dots as the window hands it over (one byte)
      {"a/b", "ab"},
      {".x", "x"},
      {"..x.y", "x.y"},
      {"a\x1f\x7f\xff" "b\\:*?\"<>|", "ab"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.shown);
    open_with("0 -1\n");
    type(r.typed);
    EXPECT_EQ(name_field(0)->text.substr(0, name_field(0)->text.size() - 1), r.shown);
    press_enter();
    EXPECT_FALSE(panel_up());
    EXPECT_EQ(profile_names, std::vector<std::string>{r.shown});
    EXPECT_EQ(read("profiles.dat"), "1 0\n" + r.shown + "\n");
    fs::remove_all(folder());
  }
}

// The two names whose files are the program's own: Enter keeps the field as
// typed and the panel open, so the player can change the name.
TEST_F(ProfilesPanel, ReservedNamesAreRefusedAndStayInTheField) {
  for (const char* typed : {"Profiles", "DEFAULTPLAYER", "defaultplayer"}) {
    SCOPED_TRACE(typed);
    open_with("0 -1\n");
    type(typed);
    const std::string field = name_field(0)->text;
    press_enter();
    EXPECT_TRUE(panel_up());
    EXPECT_TRUE(profile_names.empty());
    EXPECT_EQ(name_field(0)->text, field);
    EXPECT_TRUE(name_field(0)->is_enabled());
    EXPECT_EQ(files_below(work.path()), std::vector<std::string>{"data/Quorvale/profiles.dat"});
    type("1");
    press_enter();
    EXPECT_EQ(profile_names, std::vector<std::string>{std::string(typed) + "1"});
    fs::remove_all(folder());
  }
}

TEST_F(ProfilesPanel, TheEditStopsAtSixteenCharacters) {
  open_with("0 -1\n");
  type("abcdefghijklmnopqrst");
  press_enter();
  EXPECT_EQ(profile_names, std::vector<std::string>{"abcdefghijklmnop"});
}

TEST_F(ProfilesPanel, ChoosingAProfileReadsNoSettings) {
  put("bob.s", "profile {\n width 640\n height 480\n fullscreen 0\n sound 0.2\n music 0.2\n}\n");
  open_with("2 0\nann\nbob\n");
  sound_volume = 0.75f;
  EXPECT_EQ(name_field(0)->text, "ann ");
  click_on(*name_field(1));
  EXPECT_EQ(focused_edit, name_field(1));
  click_on(*find_button("apply"));
  EXPECT_EQ(current_profile, 1);
  EXPECT_EQ(find_label("name")->text, "bob");
  EXPECT_EQ(read("profiles.dat"), "2 1\nann\nbob\n");
  EXPECT_FLOAT_EQ(sound_volume, 0.75f);
  EXPECT_EQ(screen_width, 1024);
  EXPECT_FALSE(panel_up());
}

TEST_F(ProfilesPanel, ANewNameEqualToAnOldOneIsASecondEntry) {
  open_with("1 0\nann\n");
  click_on(*find_button("new"));
  EXPECT_EQ(focused_edit, name_field(1));
  EXPECT_EQ(find_button("del")->on_click, nullptr);
  type("ann");
  press_enter();
  EXPECT_EQ(read("profiles.dat"), "2 1\nann\nann\n");
}

TEST_F(ProfilesPanel, ApplyWithNothingChosenWritesTheListAndCloses) {
  open_with("2 1\nann\nbob\n");
  std::filesystem::remove(folder() / "profiles.dat");
  click_on(*find_button("apply"));
  EXPECT_EQ(read("profiles.dat"), "2 1\nann\nbob\n");
  EXPECT_FALSE(panel_up());
}

TEST_F(ProfilesPanel, DeletingFromThePanel) {
  put("b.s", "profile {\n}\n");
  open_with("3 2\na\nb\nc\n");
  click_on(*name_field(1));
  click_on(*find_button("del"));
  EXPECT_EQ(profile_names, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(current_profile, 1);  // c, one lower
  EXPECT_EQ(find_label("name")->text, "c");
  EXPECT_EQ(name_field(0)->text, "a ");
  EXPECT_EQ(name_field(1)->text, "c ");
  EXPECT_FALSE(name_field(2)->is_visible());
  EXPECT_EQ(focused_edit, name_field(0));
  EXPECT_FALSE(exists("b.s"));
  EXPECT_TRUE(panel_up());

  // Without a chosen name, or with a single profile, "del" only clicks.
  focused_edit = nullptr;
  click_on(*find_button("del"));
  EXPECT_EQ(profile_names.size(), 2u);
  click_on(*name_field(0));
  click_on(*find_button("del"));
  ASSERT_EQ(profile_names, std::vector<std::string>{"c"});
  click_on(*name_field(0));
  click_on(*find_button("del"));
  EXPECT_EQ(profile_names, std::vector<std::string>{"c"});
  EXPECT_EQ(read("profiles.dat"), "1 0\nc\n");
}

TEST_F(ProfilesPanel, WithTenProfilesThereIsNoFieldForANewOne) {
  std::string list = "10 4\n";
  for (int i = 0; i < 10; ++i) list += "p" + std::to_string(i) + "\n";
  open_with(list);
  click_on(*find_button("new"));
  EXPECT_EQ(focused_edit, nullptr);
  EXPECT_EQ(null_edit().text, "");  // the stand-by edit is never written into
  EXPECT_EQ(find_button("new")->on_click, nullptr);
  EXPECT_EQ(find_button("del")->on_click, nullptr);
  click_on(*find_button("del"));
  click_on(*find_button("new"));
  click_on(*find_button("apply"));
  EXPECT_TRUE(panel_up());  // no name chosen, and no name to take
  EXPECT_EQ(profile_names.size(), 10u);
  EXPECT_EQ(read("profiles.dat"), list);

  click_on(*name_field(7));
  click_on(*find_button("apply"));
  EXPECT_EQ(current_profile, 7);
  EXPECT_FALSE(panel_up());
  EXPECT_EQ(find_button("new")->on_click, on_profile_new);
}

// The prompt comes and goes with the panel, in each of its states: a first
// run's empty field, a list, a full list.
TEST_F(ProfilesPanel, ThePromptShowsWithThePanelOnly) {
  std::string full = "10 0\n";
  for (int i = 0; i < 10; ++i) full += "p" + std::to_string(i) + "\n";
  for (const std::string& list : {std::string("0 -1\n"), std::string("1 0\nann\n"), full}) {
    SCOPED_TRACE(list);
    put("profiles.dat", list);
    init_profiles_folder();
    build_menu();
    settle();
    label* prompt = find_label("prompt");
    ASSERT_NE(prompt, &null_label());
    EXPECT_FALSE(prompt->is_visible()) << "the menu without its panel";
    open_profiles_panel();
    settle();
    EXPECT_TRUE(prompt->is_visible());
    if (list == full) click_on(*name_field(3));
    if (list == "0 -1\n") type("bo");
    click_on(*find_button("apply"));
    EXPECT_FALSE(panel_up());
    EXPECT_FALSE(prompt->is_visible());
  }
}

TEST_F(ProfilesPanel, CancelClosesAndGivesTheMenuBack) {
  open_with("1 0\nann\n");
  EXPECT_TRUE(find_button("cancel")->is_visible());
  click_on(*find_button("new"));
  click_on(*find_button("cancel"));
  EXPECT_FALSE(panel_up());
  EXPECT_TRUE(menu_buttons_enabled());
  EXPECT_FALSE(name_field(1)->is_enabled());
  EXPECT_EQ(find_button("new")->on_click, on_profile_new);
  EXPECT_EQ(profile_names, std::vector<std::string>{"ann"});
}

}  // namespace
