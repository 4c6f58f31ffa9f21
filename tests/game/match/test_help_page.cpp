// The tutorial page reader, over small fixtures and over every shipped page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/match/help_page.h"
#include "game/match/tutorial.h"

namespace {

// Both tests end in read_help_page, which takes an open stream, so fixture text goes through a
// temporary file first. The table test then compares all four fields of the page exactly, while
// the test over the shipped pages checks only ranges. When no temporary file can be made, a
// default page comes back.
help_page read_text(const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (!f) return {};
  std::fwrite(text.data(), 1, text.size(), f);
  // The write leaves the position at the end of the text. C also wants a reposition between
  // writing and reading the same stream.
  std::rewind(f);
  help_page page = read_help_page(f);
  std::fclose(f);
  return page;
}

struct page_case {
  const char* what;
  std::string text;
  int32_t mode;
  std::string image;
  float height;
  std::string body;
};

TEST(HelpPage, ReadsHeadAndBody) {
  // 70 and 300 characters lie past the cuts at 63 and 255, so both limits are really reached.
  const std::string long_name(70, 'n');
  const std::string long_body(300, 'b');
  const page_case cases[] = {
      {"plain", "1 arrow2 0.036\n<Hello there.>", 1, "arrow2", 0.036f, "Hello there."},
      {"mode 0", "0 arrow0 0.05 <a>", 0, "arrow0", 0.05f, "a"},
      {"mode 2", "2 arrow4 0.04 <b>", 2, "arrow4", 0.04f, "b"},
      {"mode 3", "3 arrow8 0.04 <c>", 3, "arrow8", 0.04f, "c"},
      {"head over lines, blanks after '<' skipped", " \n2\narrow5\n0.03 \n\n<  \n\tTwo\nlines>", 2,
       "arrow5", 0.03f, "Two\nlines"},
      {"blanks inside and at the end of the body kept", "1 a 1 < x  y \n>", 1, "a", 1.0f, "x  y \n"},
      {"nothing after '>' is read", "1 a 1 <first> <second>", 1, "a", 1.0f, "first"},
      {"image name cut at 63", "1 " + long_name + " 0.02 <x>", 1, long_name.substr(0, 63), 0.02f, "x"},
      {"body cut at 255", "1 a 0.02 <" + long_body + ">", 1, "a", 0.02f, long_body.substr(0, 255)},
      {"no '>': body to the end of the file", "1 a 0.02 <open\nended\n", 1, "a", 0.02f, "open\nended\n"},
      {"no '<': no body", "1 a 0.02 just words", 1, "a", 0.02f, ""},
      {"short head keeps its body", "1 arrow2 <body>", 1, "arrow2", 0.0f, "body"},
      {"words in the head read as 0", "x arrow2 y <z>", 0, "arrow2", 0.0f, "z"},
      {"huge mode saturates", "99999999999999 a 1 <z>", INT32_MAX, "a", 1.0f, "z"},
      {"empty file", "", 0, "", 0.0f, ""},
  };
  for (const page_case& c : cases) {
    help_page page = read_text(c.text);
    EXPECT_EQ(page.mode, c.mode) << c.what;
    EXPECT_EQ(page.image, c.image) << c.what;
    EXPECT_FLOAT_EQ(page.glyph_height, c.height) << c.what;
    EXPECT_EQ(page.body, c.body) << c.what;
  }
}

TEST(HelpPage, EveryShippedPageIsWellFormed) {
  for (const char* listed : help_files) {
    std::string path = std::string(FROSTMARROW_ASSETS "/") + listed;
    // The listed names use backslashes, so data\help\9_bonus.s has to become data/help/9_bonus.s
    // before it is opened.
    for (char& ch : path)
      if (ch == '\\') ch = '/';
    std::FILE* f = std::fopen(path.c_str(), "r");
    // Stops here on a missing file, because the read and the close below need a real stream.
    ASSERT_NE(f, nullptr) << path;
    help_page page = read_help_page(f);
    std::fclose(f);
    EXPECT_GE(page.mode, 0) << listed;
    EXPECT_LE(page.mode, 3) << listed;
    // an arrow, or the image of no size for a page about something lying wherever it fell
    EXPECT_TRUE(page.image.rfind("arrow", 0) == 0 || page.image == "no_arrow") << listed << ": " << page.image;
    // A missing height, or a word in its place, reads as 0, so a positive value shows that the
    // head held a number.
    EXPECT_GT(page.glyph_height, 0.0f) << listed;
    EXPECT_FALSE(page.body.empty()) << listed;
    EXPECT_LT(page.body.size(), help_body_max) << listed << ": cut short";
  }
}

}  // namespace
