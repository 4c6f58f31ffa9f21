// A profile's settings file: written in the ".s" block form, read back, and
// kept in range when it was edited by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/settings_values.h"
#include "player_folder.h"
#include "screens/profile_files.h"
#include "screens/settings_file.h"

namespace {

// Writes and reads one profile's settings file and checks how values from damaged or hand-edited
// files are brought into range. Each test starts with a profile "p" that is current in memory, so
// saving and loading both work on p.s. Tests set the global settings, save or put a file, spoil
// the globals and load again, which shows what came from the file and what was left alone.
class SettingsFile : public testing_support::player_folder_test {
 protected:
  // The order matters: the base class prepares the folder, the start-up fills the profile list
  // from it, and only then can "p" be added and stay current. Nothing is saved here, so p.s does
  // not exist until a test makes it.
  void SetUp() override {
    player_folder_test::SetUp();
    init_profiles_folder();
    add_profile("p");
  }
};

TEST_F(SettingsFile, VolumesAreWrittenWithThreeDecimalsAndReadBack) {
  screen_width = 1280;
  screen_height = 720;
  fullscreen = 0;
  sound_volume = 0.5f;
  music_volume = 0.25f;
  save_profile_settings();
  EXPECT_EQ(read("p.s"),
            "profile {\n  width 1280\n  height 720\n  fullscreen 0\n  sound 0.500\n  music 0.250\n}\n");
  // Every value is changed first, so a load that skipped a key would be caught.
  screen_width = screen_height = 1;
  fullscreen = 1;
  sound_volume = music_volume = 0.9f;
  ASSERT_TRUE(load_profile_settings());
  EXPECT_EQ(screen_width, 1280);
  EXPECT_EQ(screen_height, 720);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_FLOAT_EQ(sound_volume, 0.5f);
  EXPECT_FLOAT_EQ(music_volume, 0.25f);
}

TEST_F(SettingsFile, HandEditedAndDamagedFiles) {
  // Width and height stand or fall together: 100 by 600 gives 1024 by 768, although 600 alone
  // would do, while 320 and 16384 are both accepted. Volumes are held between 0 and 1, and a full
  // screen number other than 0 becomes 1. The 61-digit volume is beyond the largest float, about
  // 3.4e38, and ends as 1.
  struct row {
    const char* why;
    std::string content;
    bool read;
    int32_t width, height, full;
    float sound, music;
  } rows[] = {
      {"missing keys read as 0", "profile {\n width 800\n height 600\n}\n", true, 800, 600, 0, 0, 0},
      {"any block name", "other {\n width 640\n height 480\n fullscreen 1\n sound 1.0\n music 0.0\n}\n",
       true, 640, 480, 1, 1, 0},
      {"sizes too small", "profile {\n width 100\n height 600\n fullscreen 1\n sound 1.0\n music 1.0\n}\n",
       true, 1024, 768, 1, 1, 1},
      {"sizes too large", "profile {\n width 1024\n height 99999\n sound 1.0\n music 1.0\n}\n", true, 1024,
       768, 0, 1, 1},
      {"negative size", "profile {\n width -1280\n height -960\n}\n", true, 1024, 768, 0, 0, 0},
      {"volumes out of range",
       "profile {\n width 320\n height 16384\n sound -2.5\n music 7.0\n}\n", true, 320, 16384, 0, 0, 1},
      {"a volume past float",
       "profile {\n width 800\n height 600\n sound 1" + std::string(60, '0') + ".0\n music 0.5\n}\n",
       true, 800, 600, 0, 1, 0.5f},
      {"full screen as another number",
       "profile {\n width 800\n height 600\n fullscreen 2\n sound 1.0\n music 1.0\n}\n", true, 800, 600, 1,
       1, 1},
      {"full screen as a negative number",
       "profile {\n width 800\n height 600\n fullscreen -5\n sound 1.0\n music 1.0\n}\n", true, 800, 600, 1,
       1, 1},
      {"no block", "", false, 7, 7, 7, 0.7f, 0.7f},
      {"blank", "\n \n", false, 7, 7, 7, 0.7f, 0.7f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    put("p.s", r.content);
    // Missing keys read as 0, so 7 and 0.7 mark values that the load never touched.
    screen_width = screen_height = fullscreen = 7;
    sound_volume = music_volume = 0.7f;
    EXPECT_EQ(load_profile_settings(), r.read);
    EXPECT_EQ(screen_width, r.width);
    EXPECT_EQ(screen_height, r.height);
    EXPECT_EQ(fullscreen, r.full);
    EXPECT_FLOAT_EQ(sound_volume, r.sound);
    EXPECT_FLOAT_EQ(music_volume, r.music);
  }
}

// A file far beyond any the program writes is not read entry by entry into
// memory: it is kept aside, the values stay, and the next save begins anew.
TEST_F(SettingsFile, AHugeFileIsSetAsideUnread) {
  std::string entries;
  // About 209,000 bytes of well-formed entries, so only the size speaks against the file.
  for (int i = 0; i < 20000; ++i) entries += "  k" + std::to_string(i) + " 1\n";
  const std::string huge = "profile {\n  width 800\n  height 600\n" + entries + "}\n";
  put("p.s", huge);
  screen_width = 1024;
  screen_height = 768;
  fullscreen = 1;
  sound_volume = music_volume = 1.0f;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load_profile_settings());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("p.s.damaged-1"), std::string::npos);
  // The file says 800, so 1024 shows that not even its first lines were applied.
  EXPECT_EQ(screen_width, 1024);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(read("p.s.damaged-1"), huge);
  save_profile_settings();
  EXPECT_EQ(read("p.s"),
            "profile {\n  width 1024\n  height 768\n  fullscreen 1\n  sound 1.000\n  music 1.000\n}\n");
}

TEST_F(SettingsFile, NotANumberVolumesBecomeFull) {
  // Comparisons with a NaN are false, so a plain check against 0 and 1 would let it through; it
  // needs a case of its own, whatever its sign.
  sound_volume = std::nanf("");
  music_volume = -std::nanf("");
  clamp_settings();
  EXPECT_EQ(sound_volume, 1.0f);
  EXPECT_EQ(music_volume, 1.0f);
}

TEST_F(SettingsFile, AMissingFileOrNoProfileChangesNothing) {
  fullscreen = 1;
  EXPECT_FALSE(load_profile_settings());
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(screen_width, 1024);
  // Without a current profile there is no name to build a file from, so saving writes nothing and
  // loading reports false.
  current_profile = -1;
  save_profile_settings();
  EXPECT_FALSE(exists("p.s"));
  EXPECT_FALSE(load_profile_settings());
}

}  // namespace
