/*
 * Checks a printf-like formatter that fills a tooltip pattern from a list of numbers and then a
 * list of texts. Conversions it does not accept, or has no value left for, must come out as
 * written, and the result stops at 255 characters. Most cases go through one helper with the same
 * three numbers and four default texts, so each expected string can be worked out from those
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/tooltip_format.h"

namespace {

const int32_t numbers[3] = {150, 12, 45};

std::string fill(const std::string& pattern, std::vector<const char*> texts = {"cold", "one", "two", "three"}) {
  return format_tooltip(pattern, numbers, texts);
}

TEST(TooltipFormat, FillsNumbersThenTextsInOrder) {
  EXPECT_EQ(fill("Price %d  Damage %d  Range %d\n%s\n%s\n%s\n%s"),
            "Price 150  Damage 12  Range 45\ncold\none\ntwo\nthree");
  EXPECT_EQ(fill("[%5d|%-4i|%+d] [%6s|%-5.2s|%.1s]"), "[  150|12  |+45] [  cold|on   |t]");
  EXPECT_EQ(fill("100%% %d"), "100% 150");
  // A null text prints as nothing, which leaves the space before it at the end.
  EXPECT_EQ(format_tooltip("%d %d %d %s", numbers, std::vector<const char*>{nullptr}), "150 12 45 ");
  // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int
  // before the minus is applied.
  EXPECT_EQ(format_tooltip("%d", std::vector<int32_t>{-2147483647 - 1}, {}), "-2147483648");
}

TEST(TooltipFormat, ConversionsThatDoNotFitStayAsWritten) {
  struct hostile {
    const char* pattern;
    std::string shown;
  };
  // A conversion left as written uses up no value: in "%*d %d" the first stays as text and the
  // second still gets 150, the first number.
  const hostile cases[] = {
      // A text conversion where a number is due takes nothing; the number waits.
      {"%s first %d", "%s first 150"},
      {"%n%d", "%n150"},
      {"%*d %d", "%*d 150"},
      {"%.*s", "%.*s"},
      {"%ld %lld %hhd %zd", "%ld %lld %hhd %zd"},
      {"%x %u %c %p %f", "%x %u %c %p %f"},
      {"%#d %0s", "%#d %0s"},
      {"%300d|%.999d|%20d", "%300d|%.999d|" + std::string(17, ' ') + "150"},  // fields up to 255
      {"%d %d %d %s %s %s %s %s %s", "150 12 45 cold one two three %s %s"},  // past the last text
      {"%d %d %d %d", "150 12 45 %d"},  // a fourth number was never given
      {"trailing %", "trailing %"},
      {"%-", "%-"},
      {"%5", "%5"},
  };
  for (const hostile& c : cases) EXPECT_EQ(fill(c.pattern), c.shown) << c.pattern;
}

TEST(TooltipFormat, ResultIsCutAt255Characters) {
  const std::string long_plain(300, 'x');
  EXPECT_EQ(fill(long_plain), std::string(255, 'x'));
  const std::string tail = fill(std::string(250, '.') + "%d%d%d");
  // The dots and all seven digits would make 257 characters, so the last number is dropped.
  EXPECT_EQ(tail, std::string(250, '.') + "15012");
  EXPECT_EQ(fill("%d%d%-250d%s"), "15012" + ("45" + std::string(248, ' ')));
  EXPECT_EQ(fill("%255d"), std::string(252, ' ') + "150");
  const std::string fat = fill("%d%d%d%200s%200s");
  ASSERT_EQ(fat.size(), 255u);
  // Seven digits and 196 spaces of padding come before "cold", which starts at 203. It ends the
  // field at 207, leaving 48 characters for the second field, all of them padding.
  EXPECT_EQ(fat.substr(203, 4), "cold");
  EXPECT_EQ(fat.substr(207), std::string(48, ' '));
}

}  // namespace
