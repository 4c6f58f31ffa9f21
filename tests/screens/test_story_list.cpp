// The story pages' picture lists: the first line only, its line end dropped,
// and no name taken that could lead out of the story pictures' folder.
#include <gtest/gtest.h>

#include <string>

#include "common/working_folder.h"
#include "screens/story_list.h"

namespace {

TEST(StoryList, TakesTheNamesOfTheFirstLine) {
  const std::string long_name(40, 'a');
  const std::string longest(31, 'b');
  struct row {
    std::string bytes;
    std::string names;
  } rows[] = {
      {"intro_pic", "intro_pic"},
      {"intro_pic\n", "intro_pic"},
      {"story0_pic, story1_pic,story2_pic  story3_pic\r\n", "story0_pic,story1_pic,story2_pic,story3_pic"},
      {"a\r\nb\n", "a"},                             // only the first line
      {"\n", ""},                                    // a line end alone is a line read
      {"../x, pic", "pic"},                          // a way out of the folder is no name
      {"..\\x,/etc/passwd,tex\\story\\a,pic-2", "pic-2"},
      {long_name + "," + longest, longest},          // too long to be a name
      {"p\tq, r", "r"},                              // only commas and blanks separate
      {std::string("pic\0hidden", 10), "pic"},       // the line ends at a zero byte
      {std::string(300, 'x') + ",y", ""},            // 255 characters, the rest of the line lost
  };
  for (const row& r : rows) {
    story_list list = parse_story_list(r.bytes);
    EXPECT_TRUE(list.read) << r.bytes;
    EXPECT_EQ(list.names, r.names) << r.bytes;
  }
  EXPECT_FALSE(parse_story_list("").read);
}

TEST(StoryList, ReadsTheFileAndTellsAMissingOrEmptyOne) {
  testing_support::working_folder work;
  work.write("data/story/intro.dat", "intro_pic\r\n");
  work.write("data/story/empty.dat", "");
  story_list intro = read_story_list("data\\story\\intro.dat");
  EXPECT_TRUE(intro.read);
  EXPECT_EQ(intro.names, "intro_pic");
  EXPECT_FALSE(read_story_list("data\\story\\empty.dat").read);
  EXPECT_FALSE(read_story_list("data\\story\\absent.dat").read);
}

}  // namespace
