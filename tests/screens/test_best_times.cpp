// The best-times file: its 76-byte records, the ordering and the cut to ten.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "player_folder.h"
#include "screens/best_times.h"
#include "screens/profile_files.h"

namespace {

// The profile is added after the base SetUp, which empties the profile list and sets
// current_profile to -1. Results saved by add_score() then carry the name "runner".
class BestTimes : public testing_support::player_folder_test {
 protected:
  void SetUp() override {
    player_folder_test::SetUp();
    init_profiles_folder();
    add_profile("runner");
  }
};

// strncpy fills the rest of the name field with zeros, so a record built here can be compared byte
// for byte with a saved one. A name as long as the field would get no ending zero.
score_record record(const char* name, int32_t h, int32_t m, int32_t s) {
  score_record r;
  std::strncpy(r.name, name, sizeof r.name);
  r.hours = h;
  r.minutes = m;
  r.seconds = s;
  return r;
}

std::vector<std::string> times(const std::vector<score_record>& list) {
  std::vector<std::string> out;
  for (const score_record& r : list) out.push_back(score_time_text(r));
  return out;
}

// The file is a four-byte little-endian count, then the records. The first record's name takes
// bytes 4 to 67, and minutes, hours and seconds follow at 68, 72 and 76. Hours 1, minutes 2,
// seconds 3 are therefore stored as 2, 1, 3.
TEST_F(BestTimes, ARecordIsStoredMinutesHoursSeconds) {
  add_score(1, 2, 3);
  std::string bytes = read("defaultplayer.dat");
  ASSERT_EQ(bytes.size(), 4u + 76u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(bytes.substr(4, 7), std::string("runner\0", 7));
  EXPECT_EQ(bytes.substr(68, 12), std::string("\x02\0\0\0\x01\0\0\0\x03\0\0\0", 12));
  load_scores();
  ASSERT_EQ(score_list.size(), 1u);
  EXPECT_EQ(score_name(score_list[0]), "runner");
  EXPECT_EQ(score_time_text(score_list[0]), "1:2:3");
}

// Stepping by 37, an odd number, gives 228 different byte values, so a lost, swapped or altered
// byte shows. The names hold arbitrary bytes too, which means that whatever follows a zero in the
// name must survive as well.
TEST_F(BestTimes, EveryRecordReadsBackByteForByte) {
  std::string bytes("\x03\0\0\0", 4);
  for (int i = 0; i < 3; ++i)
    for (int b = 0; b < 76; ++b) bytes.push_back(static_cast<char>((i * 76 + b) * 37 + 11));
  EXPECT_EQ(format_scores(parse_scores(bytes), 10), bytes);
}

// A longer time ranks higher. Of the minutes 0 to 10, the 0 falls out, and the file stays at 4 +
// 10 * 76 = 764 bytes.
TEST_F(BestTimes, ElevenResultsKeepTheTenLongest) {
  const int32_t minutes[] = {5, 1, 9, 3, 7, 2, 8, 4, 10, 6, 0};
  for (int32_t m : minutes) add_score(0, m, 0);
  load_scores();
  EXPECT_EQ(times(score_list), (std::vector<std::string>{"0:10:0", "0:9:0", "0:8:0", "0:7:0", "0:6:0",
                                                          "0:5:0", "0:4:0", "0:3:0", "0:2:0", "0:1:0"}));
  EXPECT_EQ(read("defaultplayer.dat").size(), 4u + 10 * 76u);
  add_score(0, 0, 30);  // shorter than all ten: dropped at once
  load_scores();
  EXPECT_EQ(score_time_text(score_list.back()), "0:1:0");
  // Eleven minutes enters at the top of a full table, so the last entry has to make room.
  add_score(0, 11, 0);
  load_scores();
  EXPECT_EQ(score_time_text(score_list.front()), "0:11:0");
  EXPECT_EQ(score_list.size(), 10u);
}

// The key is the total in seconds: b and c give 3600, a gives 3599 and f gives -18000. Record d
// comes to about 7.7 * 10^12 and e to about 1.3 * 10^11, both far beyond 32 bits, so a sum in
// int32_t would misplace them.
TEST_F(BestTimes, RankingByTheWholeTime) {
  score_list = {record("a", 0, 59, 59), record("b", 1, 0, 0), record("c", 0, 0, 3600),
                record("d", 2147483647, 0, 0), record("e", 0, 2147483647, 2147483647),
                record("f", -5, 0, 0)};
  sort_scores();
  std::string order;
  for (const score_record& r : score_list) order += score_name(r);
  // Equal keys (b and c, one hour each) keep their order.
  EXPECT_EQ(order, "debcaf");
}

TEST_F(BestTimes, DamagedFiles) {
  // One good record, 80 bytes with its count. Several rows below keep the record and replace just
  // the four count bytes.
  std::string one = format_scores({record("x", 0, 1, 2)}, 10);
  struct row {
    const char* why;
    std::string bytes;
    size_t records;
  } rows[] = {
      {"count past the records", std::string("\x09\0\0\0", 4) + one.substr(4), 1},
      {"a record cut short", format_scores({record("x", 0, 1, 2), record("y", 0, 3, 4)}, 10).substr(0, 120), 1},
      {"negative count", std::string("\xff\xff\xff\xff", 4) + one.substr(4), 0},
      {"shorter than the count", std::string("\x01\0", 2), 0},
      {"empty", "", 0},
      {"count below the records", std::string("\x00\0\0\0", 4) + one.substr(4), 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    put("defaultplayer.dat", r.bytes);
    load_scores();
    EXPECT_EQ(score_list.size(), r.records);
    add_score(0, 0, 1);
    load_scores();
    // Damage must not block saving: the new result joins whatever was salvaged. The record cut at
    // byte 120 has only 40 of its 76 bytes, so that row goes from one record to two.
    EXPECT_EQ(score_list.size(), r.records + 1);
  }
}

// A file too large to be ours cannot be read: it is kept under another name
// and the table begins anew, so the next result is saved.
TEST_F(BestTimes, AnUnreadableFileIsSetAsideAndTheNextResultSaved) {
  const std::string huge(2 << 20, '\x07');
  put("defaultplayer.dat", huge);
  // The first set-aside name is already taken, so the file must move on to damaged-2 without
  // overwriting the earlier one.
  put("defaultplayer.dat.damaged-1", "earlier");
  load_scores();
  EXPECT_TRUE(score_list.empty());
  EXPECT_FALSE(exists("defaultplayer.dat"));
  EXPECT_EQ(read("defaultplayer.dat.damaged-2"), huge);
  EXPECT_EQ(read("defaultplayer.dat.damaged-1"), "earlier");

  put("defaultplayer.dat", huge);  // damaged again, found by the save this time
  add_score(0, 2, 3);
  EXPECT_EQ(read("defaultplayer.dat.damaged-3"), huge);
  // The new table holds nothing but this result; no bytes of the unreadable file are carried over.
  EXPECT_EQ(read("defaultplayer.dat"), format_scores({record("runner", 0, 2, 3)}, 10));
}

// The name fills its field with no ending zero, so reading must stop at the field's length. The
// minutes are set to the letters AAAA, which would show up in the text if the read ran on.
TEST_F(BestTimes, ANameWithoutItsZeroShowsItsSixtyFourBytes) {
  score_record r;
  std::memset(r.name, 'n', sizeof r.name);
  r.minutes = 0x41414141;  // the bytes after the field are not part of it
  EXPECT_EQ(score_name(r), std::string(64, 'n'));
}

// A missing file loads as an empty table. With current_profile at -1 there is no name to save
// under, so add_score() leaves the disk alone.
TEST_F(BestTimes, WithoutAProfileOrAFileNothingIsWritten) {
  load_scores();
  EXPECT_TRUE(score_list.empty());
  current_profile = -1;
  add_score(0, 1, 0);
  EXPECT_FALSE(exists("defaultplayer.dat"));
}

}  // namespace
