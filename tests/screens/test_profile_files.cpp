// The per-user folder, the profile list and the progress files on disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "game/match/match_state.h"
#include "screens/profile_files.h"
#include "screens/settings_file.h"
#include "player_folder.h"

namespace fs = std::filesystem;
using testing_support::files_below;

namespace {

// Checks the start-up, the profile list, and the settings and progress files by running them
// against a real folder, comparing both the globals in memory and the bytes on disk. A test puts
// files in place or starts with none, calls init_profiles_folder(), works through add, save, load
// or delete, and then looks at what is left. The list opens with a count and the index of the
// current profile, and the name at that index decides which ".s" and ".dat" files the later calls
// use. Loops that run the start-up for each row remove the row's files at the end, so one case
// can't colour the next.
class ProfileFiles : public testing_support::player_folder_test {};

// The exact text of a settings file saved with the starting values. It is compared byte for byte,
// so a change to the key order, the indent or the three decimals shows up here.
const char* const default_settings =
    "profile {\n  width 1024\n  height 768\n  fullscreen 1\n  sound 1.000\n  music 1.000\n}\n";

TEST_F(ProfileFiles, FirstRunMakesAPrivateFolderWithAnEmptyList) {
  init_profiles_folder();
  // The string keeps its backslashes although the folder on disk is reached with plain slashes, so
  // profiles_dir can't be handed to a system call as it stands.
  EXPECT_EQ(profiles_dir, data_home().string() + "\\Quorvale\\");
  // A count of 0 and the index -1, which means that no profile is current.
  EXPECT_EQ(read("profiles.dat"), "0 -1\n");
  EXPECT_TRUE(profile_names.empty());
  EXPECT_EQ(current_profile, -1);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_TRUE(player_files_writable);
  struct stat st;
  ASSERT_EQ(::stat(folder().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries; 0700 leaves the folder to its
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ProfileFiles, WithoutXdgDataHomeTheFolderIsUnderHome) {
  ::unsetenv("XDG_DATA_HOME");
  init_profiles_folder();
  EXPECT_TRUE(fs::exists(home() / ".local/share/Quorvale/profiles.dat"));
  // A relative XDG_DATA_HOME is ignored as well.
  ::setenv("XDG_DATA_HOME", "relative/place", 1);
  init_profiles_folder();
  EXPECT_EQ(profiles_dir, home().string() + "/.local/share\\Quorvale\\");
  EXPECT_FALSE(fs::exists(work.path() / "relative"));
}

TEST_F(ProfileFiles, AFirstProfileIsWrittenAndReadBackOnTheNextRun) {
  init_profiles_folder();
  add_profile("player1");
  save_profile_settings();
  save_profiles();
  EXPECT_EQ(read("profiles.dat"), "1 0\nplayer1\n");
  EXPECT_EQ(read("player1.s"), default_settings);

  // Both values are spoiled in memory, so a start-up that did not read the files again would fail
  // the checks below.
  fullscreen = 0;
  profile_names.clear();
  init_profiles_folder();
  EXPECT_EQ(profile_names, std::vector<std::string>{"player1"});
  EXPECT_EQ(current_profile, 0);
  EXPECT_EQ(fullscreen, 1);  // from player1.s
}

TEST_F(ProfileFiles, StartUpReadsTheCurrentProfilesSettings) {
  // The index counts from 0, so 1 is bob. The sizes and volumes of ann differ from his, which
  // shows if the wrong file is read.
  put("profiles.dat", "2 1\nann\nbob\n");
  put("ann.s", "profile {\n width 800\n height 600\n fullscreen 0\n sound 0.1\n music 0.2\n}\n");
  put("bob.s", "profile {\n width 1280\n height 960\n fullscreen 0\n sound 0.5\n music 0.25\n}\n");
  init_profiles_folder();
  EXPECT_EQ(current_profile, 1);
  EXPECT_EQ(screen_width, 1280);
  EXPECT_EQ(screen_height, 960);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_FLOAT_EQ(sound_volume, 0.5f);
  EXPECT_FLOAT_EQ(music_volume, 0.25f);
}

TEST_F(ProfileFiles, DeletingKeepsTheSameProfileCurrentWhereItCan) {
  // One deletion: the list and index before it, the position to delete, then the list and index
  // expected both in memory and on disk.
  struct row {
    std::vector<std::string> names;
    int32_t current, deleted;
    std::vector<std::string> left;
    int32_t current_after;
  } rows[] = {
      {{"a", "b", "c"}, 1, 1, {"a", "c"}, 0},  // the current one: profile 0 becomes current
      {{"a", "b", "c"}, 2, 0, {"b", "c"}, 1},  // one before it: the same profile, one lower
      {{"a", "b", "c"}, 0, 2, {"a", "b"}, 0},  // one after it: nothing changes
      {{"a"}, 0, 0, {}, -1},                   // the only one: no profile is left
      {{"a", "b"}, 0, 5, {"a", "b"}, 0},       // outside the list: nothing
      {{"a", "b", "a"}, 1, 2, {"a", "b"}, 1},  // a second "a": the first keeps their files
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.names.size() * 10 + r.deleted);
    init_profiles_folder();
    profile_names = r.names;
    current_profile = r.current;
    for (const std::string& n : r.names) {
      put(n + ".s", "profile {\n}\n");
      // Four zero bytes make a progress file of full length, holding map 0.
      put(n + ".dat", std::string(4, '\0'));
    }
    save_profiles();
    // No save follows, so delete_profile() itself has to bring profiles.dat up to date for the
    // checks below.
    delete_profile(r.deleted);
    EXPECT_EQ(profile_names, r.left);
    EXPECT_EQ(current_profile, r.current_after);
    profile_list on_disk;
    ASSERT_TRUE(parse_profile_list(read("profiles.dat"), on_disk));
    EXPECT_EQ(on_disk.names, r.left);
    EXPECT_EQ(on_disk.current, r.current_after);
    // Keeps the row that deletes position 5 of two names from indexing past the end of r.names.
    if (static_cast<size_t>(r.deleted) < r.names.size()) {
      const std::string& gone = r.names[static_cast<size_t>(r.deleted)];
      // Files belong to a name, not to a list entry. Deleting the second "a" leaves an "a" listed,
      // so a.s must stay, while deleting the only "b" must remove b.s.
      bool still_listed = std::find(r.left.begin(), r.left.end(), gone) != r.left.end();
      EXPECT_EQ(exists(gone + ".s"), still_listed);
      EXPECT_TRUE(exists(gone + ".dat"));  // a later profile of that name takes it up
    }
    fs::remove_all(folder());
  }
}

TEST_F(ProfileFiles, NameRules) {
  // Sixteen characters are the longest name allowed. Dots are fine inside a name, and a reserved
  // word is fine once something is added, as in "profiles1".
  for (const char* good : {"player1", "A", "x.y", "0123456789abcdef", "~!@#$%^&()_+-=[]", "profiles1",
                           "Default", "a..b"})
    EXPECT_TRUE(profile_name_allowed(good)) << good;
  // A profile called "profiles" would keep its progress in profiles.dat, the list itself, so that
  // word is refused in any letter case. The name ending in f and g is seventeen characters, one
  // too many.
  for (const char* bad : {"", "../x", "..", ".hidden", "a/b", "a\\b", "c:", "a b", "a\tb", "tab*",
                          "why?", "\"q\"", "<x>", "a|b", "0123456789abcdefg", "profiles", "Profiles",
                          "PROFILES", "defaultplayer", "DefaultPlayer", "caf\xc3\xa9", "del\x7f"})
    EXPECT_FALSE(profile_name_allowed(bad)) << bad;
}

TEST_F(ProfileFiles, HostileNamesInTheListAreSkippedAndNothingLeavesTheFolder) {
  std::string seventeen(17, 'q');
  // The header's index counts all seven entries as written, the refused ones included. The entries
  // at 0, 1, 2, 4 and 6 are dropped, which moves ok2 from position 5 to 1.
  put("profiles.dat", "7 5\n../x\na/b\nProfiles\nok1\n" + seventeen + "\nok2\n..\\..\\y\n");
  init_profiles_folder();
  EXPECT_EQ(profile_names, (std::vector<std::string>{"ok1", "ok2"}));
  EXPECT_EQ(current_profile, 1);  // index 5 was ok2
  save_profiles();
  save_profile_settings();
  save_current_map();
  // The new profile becomes the current one, so the next settings save goes to ok3.s and no longer
  // to ok2.s.
  add_profile("ok3");
  save_profile_settings();
  save_profiles();
  EXPECT_EQ(read("profiles.dat"), "3 2\nok1\nok2\nok3\n");
  // The whole work folder is listed, not just the player's, so a file written through "../x" would
  // appear. There is nothing for ok1 because it was never current, and no ok3.dat because no
  // progress was saved for it.
  EXPECT_EQ(files_below(work.path()),
            (std::vector<std::string>{"data/Quorvale/ok2.dat", "data/Quorvale/ok2.s",
                                      "data/Quorvale/ok3.s", "data/Quorvale/profiles.dat"}));
}

TEST_F(ProfileFiles, DamagedListFiles) {
  std::string long_word(300, 'w');
  // Damage is forgiven as long as the two leading numbers can be read: the count is only an upper
  // limit, bad names are skipped, and an index that no longer points at a kept name becomes -1.
  // With the overlong word at position 0 and bob at 1, bob ends up at 0 and stays current. A list
  // without two numbers is set aside, but an empty or blank one simply counts as a first run.
  struct row {
    const char* why;
    std::string content;
    std::vector<std::string> names;
    int32_t current;
    bool set_aside;  // kept under another name, a fresh list begun
  } rows[] = {
      {"count beyond the names", "5 1\nann\nbob\n", {"ann", "bob"}, 1, false},
      {"count below the names", "1 0\nann\nbob\n", {"ann"}, 0, false},
      {"negative count", "-3 0\nann\n", {}, -1, false},
      {"index past the list", "2 7\nann\nbob\n", {"ann", "bob"}, -1, false},
      {"negative index", "2 -9\nann\nbob\n", {"ann", "bob"}, -1, false},
      {"current name skipped", "2 0\na/b\nbob\n", {"bob"}, -1, false},
      {"a word past 255 characters", "2 1\n" + long_word + "\nbob\n", {"bob"}, 0, false},
      {"huge numbers", "99999999999999 99999999999\nann\n", {"ann"}, -1, false},
      {"one number", "1\nann\n", {}, -1, true},
      {"words for numbers", "one zero\nann\n", {}, -1, true},
      {"binary", std::string("\x01\x02\xff\0\x10", 5), {}, -1, true},
      {"empty", "", {}, -1, false},
      {"white space only", " \n\n", {}, -1, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    put("profiles.dat", r.content);
    init_profiles_folder();
    EXPECT_EQ(profile_names, r.names);
    EXPECT_EQ(current_profile, r.current);
    EXPECT_TRUE(player_files_writable);
    // Whatever the list held, a new profile must still be accepted and kept on disk.
    add_profile("newone");
    save_profiles();
    save_profile_settings();
    EXPECT_TRUE(exists("newone.s"));
    EXPECT_EQ(exists("profiles.dat.damaged-1"), r.set_aside);
    if (r.set_aside) {
      EXPECT_EQ(read("profiles.dat.damaged-1"), r.content);
      EXPECT_EQ(read("profiles.dat"), "1 0\nnewone\n");
    }
    // Also removes the set-aside copy, so the numbering starts at 1 again for the next row.
    fs::remove_all(folder());
  }
}

// A list that cannot be read is moved aside under a name no earlier one has,
// said once, and the run goes on as a first run that keeps what it makes.
TEST_F(ProfileFiles, AnUnreadableListIsSetAsideAndANewOneBegun) {
  // The text begins as a valid list and is padded with 2,097,152 blanks, so it is the size and not
  // the wording that makes it unreadable.
  const std::string huge = "1 0\nann\n" + std::string(2 << 20, ' ');
  put("profiles.dat", huge);
  // With number 1 taken, the new copy has to become number 2 and leave this one untouched.
  put("profiles.dat.damaged-1", "an earlier one");
  testing::internal::CaptureStderr();
  init_profiles_folder();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(player_files_writable);
  EXPECT_TRUE(profile_names.empty());
  EXPECT_EQ(current_profile, -1);
  EXPECT_EQ(read("profiles.dat"), "0 -1\n");
  EXPECT_EQ(read("profiles.dat.damaged-1"), "an earlier one");
  EXPECT_EQ(read("profiles.dat.damaged-2"), huge);
  // One line break means one message, and the check after it wants the new file name in it.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("profiles.dat.damaged-2"), std::string::npos) << said;

  // The new player's files are all kept.
  add_profile("player1");
  save_profiles();
  save_profile_settings();
  current_map = 2;
  save_current_map();
  EXPECT_EQ(read("profiles.dat"), "1 0\nplayer1\n");
  EXPECT_TRUE(exists("player1.s"));
  EXPECT_TRUE(exists("player1.dat"));
}

TEST_F(ProfileFiles, WithoutAUsableFolderTheProfilesLiveInMemory) {
  // Each row blocks the folder in its own way; the lambdas capture nothing, so they convert to a
  // plain function pointer.
  struct row {
    const char* why;
    void (*prepare)(const fs::path& folder, const fs::path& data_home);
  } rows[] = {
      {"a file where the folder goes", [](const fs::path&, const fs::path& data) {
         fs::create_directories(data);
         std::ofstream(data / "Quorvale") << "not a folder";
       }},
      {"a folder where the list goes", [](const fs::path& folder, const fs::path&) {
         fs::create_directories(folder / "profiles.dat");
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    r.prepare(folder(), data_home());
    // Taken after the obstacle is in place but before the start-up, so anything the start-up
    // itself writes would count as a change.
    auto before = files_below(work.path());
    init_profiles_folder();
    EXPECT_FALSE(player_files_writable);
    EXPECT_TRUE(profile_names.empty());
    EXPECT_EQ(current_profile, -1);
    EXPECT_EQ(fullscreen, 1);
    // The game still plays: a profile can be made, it is just not kept.
    add_profile("player1");
    save_profiles();
    save_profile_settings();
    current_map = 3;
    save_current_map();
    // Deleting normally rewrites the list and removes a settings file; here it must leave the disk
    // alone as well.
    delete_profile(0);
    EXPECT_EQ(files_below(work.path()), before);
    // The first row leaves a plain file named Quorvale, and the second could not create its
    // folders while that is there.
    fs::remove_all(data_home());
  }
}

TEST_F(ProfileFiles, ProgressFiles) {
  init_profiles_folder();
  // Without a current profile no file name is built.
  current_map = 2;
  save_current_map();
  EXPECT_EQ(files_below(folder()), std::vector<std::string>{"profiles.dat"});
  EXPECT_FALSE(load_current_map());

  add_profile("p");
  current_map = 3;
  save_current_map();
  // The map number is stored as four bytes, lowest first. The explicit length is needed because a
  // string built from the literal alone would stop at the first zero byte.
  EXPECT_EQ(read("p.dat"), std::string("\x03\0\0\0", 4));
  current_map = 0;
  EXPECT_TRUE(load_current_map());
  EXPECT_EQ(current_map, 3);

  // Map 4 is accepted and 5 is not; four 0xff bytes read as -1 and are refused too. Three bytes
  // are too few for a number, while bytes after the fourth are ignored.
  struct row {
    std::string bytes;
    bool saved;
    int32_t map;
  } rows[] = {
      {std::string("\x04\0\0\0", 4), true, 4},
      {std::string("\x02\0\0\0\x09\x09", 6), true, 2},  // the first four bytes
      {std::string("\x05\0\0\0", 4), false, 1},
      {std::string("\xff\xff\xff\xff", 4), false, 1},
      {std::string("\x02\0\0", 3), false, 1},
      {"", false, 1},
  };
  for (const row& r : rows) {
    put("p.dat", r.bytes);
    // No accepted row yields 1, so finding 1 afterwards means the file's number was not taken.
    current_map = 1;
    EXPECT_EQ(load_current_map(), r.saved) << r.bytes.size();
    EXPECT_EQ(current_map, r.map);
  }
  fs::remove(folder() / "p.dat");
  EXPECT_FALSE(load_current_map());
}

TEST_F(ProfileFiles, ListFileRoundTrip) {
  // The repeated "a" must survive, since two entries may share a name.
  std::vector<std::string> names = {"a", "b.c", "player1", "a"};
  profile_list back;
  ASSERT_TRUE(parse_profile_list(format_profile_list(names, 2), back));
  EXPECT_EQ(back.names, names);
  EXPECT_EQ(back.current, 2);
  // back still holds four names from the first parse, so this also checks that parsing replaces
  // old contents instead of adding to them.
  ASSERT_TRUE(parse_profile_list(format_profile_list({}, -1), back));
  EXPECT_TRUE(back.names.empty());
  EXPECT_EQ(back.current, -1);
}

// A disk that fills up in the middle of a write: the child process may write
// only a few bytes, so every replacement fails part way.
TEST_F(ProfileFiles, AWriteThatFailsHalfWayKeepsTheOldFiles) {
  init_profiles_folder();
  profile_names = {"alpha", "beta", "gamma"};
  current_profile = 1;
  save_profiles();
  save_profile_settings();
  current_map = 2;
  save_current_map();
  const auto before = files_below(folder());
  const std::string list = read("profiles.dat"), settings = read("beta.s"), progress = read("beta.dat");

  // The size limit and the changed globals stay in the child; the parent keeps its own values and
  // can still write.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // the save code then has to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // Three bytes are one short of the smallest file here, the four-byte progress file, so none of
    // the three saves can finish.
    rlimit small{3, 3};
    ::setrlimit(RLIMIT_FSIZE, &small);
    profile_names.push_back("delta");
    save_profiles();
    sound_volume = 0.5f;
    save_profile_settings();
    current_map = 4;
    save_current_map();
    ::_exit(0);
  }
  int status = 0;
  // The child must be done before the files are compared, or the checks could run ahead of its
  // saves.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(files_below(folder()), before);  // no temporary file left behind either
  EXPECT_EQ(read("profiles.dat"), list);
  EXPECT_EQ(read("beta.s"), settings);
  EXPECT_EQ(read("beta.dat"), progress);
}

}  // namespace
