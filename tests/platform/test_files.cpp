// Program paths on the host, folder listings and whole-file replacement.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/working_folder.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string, so comparing the result with expected text
// also proves that the file exists.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Files : public ::testing::Test {
 protected:
  testing_support::working_folder folder_;
  // Bound to the folder object above, so the two must stay in this order: members are initialised
  // in order of declaration.
  const fs::path& dir_ = folder_.path();
};
}  // namespace

TEST_F(Files, HostPathsUseSlashes) {
  EXPECT_EQ(platform::host_path("data\\maps\\map0.dat"), "data/maps/map0.dat");
  EXPECT_EQ(platform::host_path("plain"), "plain");
}

TEST_F(Files, ListingMatchesThePatternInSortedOrder) {
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the listing. The names are made out of order to show the sorting, and c.ptcx shows that
  // the pattern must match to the end of the name.
  for (const char* n : {"b.ptc", "a.ptc", "c.ptcx", "readme.txt"}) std::ofstream(dir_ / n) << "x";
  // The folder's name fits the pattern, yet only files may be listed.
  fs::create_directories(dir_ / "folder.ptc");
  auto names = platform::list_files(dir_.string(), "*.ptc");
  EXPECT_EQ(names, (std::vector<std::string>{"a.ptc", "b.ptc"}));
  EXPECT_TRUE(platform::list_files((dir_ / "missing").string(), "*.ptc").empty());
}

TEST_F(Files, ReplaceFileSwapsTheWholeContentOrLeavesTheOldOne) {
  fs::path target = dir_ / "profile.s";
  std::ofstream(target) << "old content\n";
  ASSERT_TRUE(platform::replace_file(target.string(), "new content\n"));
  EXPECT_EQ(slurp(target), "new content\n");
  EXPECT_FALSE(fs::exists(dir_ / "profile.s.new"));
  // A folder in the file's place, or a missing folder, replaces nothing.
  fs::create_directories(dir_ / "taken.s");
  EXPECT_FALSE(platform::replace_file((dir_ / "taken.s").string(), "x"));
  EXPECT_TRUE(fs::is_directory(dir_ / "taken.s"));
  EXPECT_FALSE(platform::replace_file((dir_ / "no" / "such.s").string(), "x"));
  // The two refused calls must not have touched the file replaced earlier.
  EXPECT_EQ(slurp(target), "new content\n");
}

TEST_F(Files, OpenFileRefusesFolders) {
  // On some hosts fopen opens a folder for reading and only the reads fail, so null here takes a
  // check of its own.
  EXPECT_EQ(platform::open_file(dir_.string(), "r"), nullptr);
  EXPECT_EQ(platform::open_file((dir_ / "absent").string(), "r"), nullptr);
}

TEST_F(Files, MovingAsideTakesTheFirstFreeNameAndReplacesNothing) {
  const std::string list = (dir_ / "profiles.dat").string();
  std::ofstream(list) << "first";
  EXPECT_EQ(platform::move_aside(list, "damaged"), list + ".damaged-1");
  std::ofstream(list) << "second";
  // With -1 holding the first file and -2 a folder, the next free number is 3.
  fs::create_directories(dir_ / "profiles.dat.damaged-2");  // a folder takes a name too
  EXPECT_EQ(platform::move_aside(list, "damaged"), list + ".damaged-3");
  EXPECT_EQ(slurp(dir_ / "profiles.dat.damaged-1"), "first");
  EXPECT_EQ(slurp(dir_ / "profiles.dat.damaged-3"), "second");
  EXPECT_FALSE(fs::exists(list));
  EXPECT_EQ(platform::move_aside(list, "damaged"), "") << "nothing to move";
}
