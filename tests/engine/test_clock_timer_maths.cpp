/*
 * Checks the time and maths helpers: timers, the pausable game clock, the wrapping real clock, 2D
 * vectors and curves, and the splitting of word lists. Timers read the global game_clock, so the
 * tests set it by hand before starting a timer and again before reading it. Reading can itself
 * change a timer, because a looping one restarts when progress() finds it over. The pause tests
 * also hold the platform clock still, and rely on game time being real time minus clock_offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/timer.h"
#include "engine/vec2.h"
#include "engine/word_list.h"
#include "platform/clock.h"

namespace {

// --- timer -------------------------------------------------------------------

struct timer_case {
  const char* what;
  // The first three are written straight into the timer, in milliseconds.
  int32_t duration, start, delay;
  bool loop;
  int32_t now;
  float progress;        // NaN: expect NaN
  int32_t start_after;   // start once progress was read
};

// Progress is (now - start) / duration, held between 0 and 1. An expired timer has start -1, so at
// 500 with duration 1000 it reads 501 / 1000 = 0.501. A zero duration gives 0 / 0 at the start,
// hence NaN, and 1 from the next millisecond on.
TEST(Timer, ProgressTable) {
  const float nan = std::nanf("");
  const timer_case cases[] = {
      {"before the start", 1000, 500, 0, false, 499, 0.0f, 500},
      {"at the start", 1000, 500, 0, false, 500, 0.0f, 500},
      {"half way", 1000, 500, 0, false, 1000, 0.5f, 500},
      {"exactly at the end", 1000, 500, 0, false, 1500, 1.0f, 500},
      {"past the end", 1000, 500, 0, false, 9000, 1.0f, 500},
      {"looping at the end restarts at now", 1000, 500, 0, true, 1500, 1.0f, 1500},
      {"looping 30 ms late drops the overshoot", 1000, 500, 0, true, 1530, 1.0f, 1530},
      {"looping before its end keeps running", 1000, 500, 0, true, 1499, 0.999f, 500},
      {"zero duration once past the start", 0, 500, 0, false, 501, 1.0f, 500},
      {"zero duration at the start is not a number", 0, 500, 0, false, 500, nan, 500},
      {"expired reads as over", 1000, -1, 0, false, 999, 1.0f, -1},
      {"expired, not yet past its duration", 1000, -1, 0, false, 500, 0.501f, -1},
      {"expired looping restarts at now", 1000, -1, 0, true, 5000, 1.0f, 5000},
      {"default timer one ms after start", 1, 0, 0, false, 1, 1.0f, 0},
      {"negative start before now (signed compare)", 100, -50, 0, false, 0, 0.5f, -50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fields are filled directly, because set() would take the start from game_clock and could
    // not give these starts.
    timer t;
    t.duration = c.duration;
    t.start = c.start;
    t.delay = c.delay;
    t.loop = c.loop;
    game_clock = c.now;
    float p = t.progress();
    // NaN is unequal to everything, itself included, so EXPECT_NEAR cannot check it.
    if (std::isnan(c.progress)) {
      EXPECT_TRUE(std::isnan(p));
      EXPECT_FALSE(p >= 1.0f || p > 0.99f);  // every caller's test reads it as not over
    } else {
      EXPECT_NEAR(p, c.progress, 1e-6f);
    }
    // Must follow the read: progress() is what moves the start of a looping timer that is over.
    EXPECT_EQ(t.start, c.start_after);
  }
}

// A timer is due at progress 1 or strictly above the threshold. The rows for 0.999 and 0.99 need
// the comparison made in float: widened to double, the float 0.999 is about 0.999000013 and would
// count as above 0.999.
TEST(Timer, DueAtItsEndOrPastTheThreshold) {
  struct due_case {
    int32_t duration, now;
    double threshold;
    bool due;
  };
  const due_case cases[] = {
      {1000, 999, 0.5, false},    // before the start
      {1000, 1500, 0.5, false},   // at the threshold
      {1000, 1501, 0.5, true},    // past it
      {1000, 1998, 0.999, false},
      {1000, 1999, 0.999, false},   // 0.999 is not above the float 0.999
      {10000, 10900, 0.99, false},  // 9900 of 10000 ms: nor is 0.99
      {10000, 10901, 0.99, true},
      {1000, 2000, 0.999, true},  // the end
      {1000, 2000, 2.0, true},    // the end, whatever the threshold
      {0, 1000, 0.5, false},      // not a number at the start of a zero-length timer
  };
  for (const due_case& c : cases) {
    // set() takes its start from game_clock, so the clock stands at 1000 first and moves to the
    // row's time afterwards.
    game_clock = 1000;
    timer t;
    t.set(c.duration, false);
    game_clock = c.now;
    EXPECT_EQ(due(t, c.threshold), c.due) << c.duration << " ms at " << c.now << ", threshold " << c.threshold;
  }
}

TEST(Timer, DefaultRecord) {
  timer t;
  // Four 4-byte fields without padding.
  EXPECT_EQ(sizeof(timer), 16u);
  // With 1 instead of 0 an untouched timer never divides 0 by 0.
  EXPECT_EQ(t.duration, 1);
  EXPECT_EQ(t.start, 0);
  EXPECT_EQ(t.delay, 0);
  EXPECT_EQ(t.loop, 0);
}

TEST(Timer, SetRestartAndDelay) {
  game_clock = 10000;
  timer t;
  t.set_delay(500);
  EXPECT_EQ(t.start, 0) << "a new delay waits for the next set or restart";
  t.set(1000, true);
  EXPECT_EQ(t.duration, 1000);
  // The delay is added to the start: 10000 + 500. Until 10500 the elapsed time is negative or zero
  // and progress stays at 0; at 11000 it is 500 / 1000.
  EXPECT_EQ(t.start, 10500);
  EXPECT_EQ(t.loop, 1);
  for (int32_t now : {10000, 10250, 10499, 10500}) {
    game_clock = now;
    EXPECT_EQ(t.progress(), 0.0f) << now;
  }
  game_clock = 11000;
  EXPECT_FLOAT_EQ(t.progress(), 0.5f);

  game_clock = 20000;
  t.set_delay(0);
  // restart() keeps the duration and loop flag and applies the new delay of 0.
  t.restart();
  EXPECT_EQ(t.start, 20000);
  t.set(300, false);
  EXPECT_EQ(t.loop, 0);
}

TEST(Timer, LoopingRunEndsLaterAfterLateRead) {
  game_clock = 0;
  timer t;
  t.set(100, true);
  game_clock = 130;  // read 30 ms after the end
  EXPECT_EQ(t.progress(), 1.0f);
  game_clock = 229;
  // Counted from the restart at 130, 99 of 100 ms have passed; counted from 100 the run would
  // already be over.
  EXPECT_LT(t.progress(), 1.0f);
  game_clock = 230;  // the next run ends 30 ms later than a strict period would
  EXPECT_EQ(t.progress(), 1.0f);
  EXPECT_EQ(t.start, 230);
}

TEST(Timer, ArithmeticWrapsLikeTheClock) {
  timer t;
  game_clock = INT32_MAX - 10;
  t.set_delay(100);
  t.set(1000, false);
  // INT32_MAX - 10 + 100 lies 90 past the maximum, and the first step past it is INT32_MIN, hence
  // + 89. Plain signed addition would be undefined here.
  EXPECT_EQ(t.start, INT32_MIN + 89);
}

// --- game clock --------------------------------------------------------------

class GameClock : public ::testing::Test {
 protected:
  void SetUp() override {
    // Real and game time start equal with offset 0, so a difference seen later comes from the
    // test's own steps.
    platform::set_test_clock(100000);
    game_clock = 100000;
    clock_offset = 0;
    paused = 0;
  }
  // Lets later tests read the real clock again.
  void TearDown() override { platform::clear_test_clock(); }
};

TEST_F(GameClock, PauseAndResumeKeepGameTimeContinuous) {
  timer t;
  game_clock = 100000;
  t.set(20000, false);
  pause_clock();
  EXPECT_EQ(paused, 1);
  platform::advance_test_clock(10000);  // paused for 10 s; the frame does not advance
  resume_clock();                       // as the window procedure does
  EXPECT_EQ(paused, 0);
  // Resuming sets the offset to real time minus game time, 110000 - 100000, which leaves
  // game_clock where it stood. After 5 s more, 115000 - 10000 = 105000, a quarter of the timer's
  // 20 s.
  EXPECT_EQ(clock_offset, 10000);
  EXPECT_EQ(t.progress(), 0.0f) << "no jump at the resume";
  platform::advance_test_clock(5000);
  game_clock = clock_diff(real_time(), clock_offset);  // the frame's advance
  EXPECT_EQ(game_clock, 105000);
  EXPECT_FLOAT_EQ(t.progress(), 0.25f);
}

TEST_F(GameClock, ResumeFromRealTimeJumpsByThePausedTimeAndEarlierOffset) {
  clock_offset = 3000;
  game_clock = 97000;
  pause_clock();
  platform::advance_test_clock(10000);
  game_clock = real_time();  // element callbacks run on real time
  resume_clock();
  // game_clock already equals real time, 110000, so the new offset is 0. The old offset of 3000 is
  // lost, and game time jumps by 10000 + 3000.
  EXPECT_EQ(clock_offset, 0);
  EXPECT_EQ(game_clock - 97000, 13000);
}

TEST_F(GameClock, ResumeWrapsAcrossTheClockEnd) {
  platform::set_test_clock(5);  // real time has wrapped past 2^32
  game_clock = INT32_MAX;
  resume_clock();
  // The offset is 5 - INT32_MAX, a negative number; taking it from 5 gives INT32_MAX back, so game
  // time goes on unbroken although real time has started again from 0.
  EXPECT_EQ(clock_offset, clock_diff(5, INT32_MAX));
  EXPECT_EQ(clock_diff(real_time(), clock_offset), INT32_MAX);
}

// --- real time ---------------------------------------------------------------

TEST(RealClock, CountsFromTheProgramsStartBeginningAtItsOffset) {
  platform::clear_test_clock();
  uint32_t now = platform::time_ms();
  EXPECT_GE(now, platform::clock_at_start_ms);
  // The subtraction is unsigned, so a clock reading below its starting value would give a huge
  // number and fail here too.
  EXPECT_LT(now - platform::clock_at_start_ms, 3600u * 1000u)
      << "this test program started less than an hour ago";
}

TEST(RealClock, WrapsAt32BitsAfterItsOffset) {
  // Distances are worked out in 64 bits, since 2^32 does not fit in 32. One step past the signed
  // end the reading is 2^31, negative when taken as int32_t; at to_wrap it is 0 again.
  const uint64_t to_signed_end = uint64_t{INT32_MAX} - platform::clock_at_start_ms;
  const uint64_t to_wrap = (uint64_t{1} << 32) - platform::clock_at_start_ms;
  struct {
    uint64_t elapsed;
    uint32_t reads;
  } cases[] = {
      {0, platform::clock_at_start_ms},
      {16, platform::clock_at_start_ms + 16},
      {to_signed_end, uint32_t{INT32_MAX}},
      {to_signed_end + 1, uint32_t{INT32_MAX} + 1},
      {to_wrap - 1, UINT32_MAX},
      {to_wrap, 0},
      {to_wrap + 7, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::clock_after(c.elapsed), c.reads) << c.elapsed;
}

// A start of -1 (shown or hidden at once, expired) must read as long past from the
// first frame on, for spans as long as an effect may last, and up to the signed end.
TEST(RealClock, ExpiredTimersReadAsOverFromTheFirstFrameToTheSignedEnd) {
  const int32_t first_frame = static_cast<int32_t>(platform::clock_after(0));
  for (int32_t now : {first_frame, first_frame + 16, INT32_MAX - 1000, INT32_MAX}) {
    // The longest span, 100000000 ms, must already have passed on the first frame, so the clock's
    // starting value has to be about that large. At INT32_MAX the elapsed time is 2^31, one more
    // than int32_t holds, and must still read as over.
    for (int32_t duration : {1, 400, 60 * 60 * 1000, 100000000}) {
      timer t;
      t.duration = duration;
      t.expire();
      game_clock = now;
      EXPECT_EQ(t.progress(), 1.0f) << "now " << now << ", duration " << duration;
    }
  }
}

// --- vectors and curves --------------------------------------------------------

TEST(Vec2, AngleBetweenHeadings) {
  // Angles run from 0 towards 360, counter-clockwise on a screen whose y grows downwards: from up,
  // left is 90 and right is 270, not -90. The last two rows show that length does not matter.
  struct {
    vec2 to;
    float degrees;
  } cases[] = {
      {{0, -1}, 0}, {{-1, 0}, 90}, {{0, 1}, 180}, {{1, 0}, 270},
      {{-1, -1}, 45}, {{1, 1}, 225}, {{0, -7.5f}, 0}, {{3, 0}, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    EXPECT_NEAR(angle_between(vec2(0, -1), c.to), c.degrees, 1e-3f);
  }
}

TEST(Vec2, AngleBetweenNeverGivesNaN) {
  // A zero vector has no direction, so the answer is fixed at 0 instead of dividing by its length.
  EXPECT_EQ(angle_between(vec2(0, -1), vec2(0, 0)), 0.0f);
  EXPECT_EQ(angle_between(vec2(0, 0), vec2(1, 0)), 0.0f);
  // Nearly parallel vectors whose cosine rounds past 1.
  for (float s : {0.1f, 0.3f, 0.7f, 1.1f, 3.3f, 1e-3f, 123.456f}) {
    float a = angle_between(vec2(0.1f * s, -0.3f * s), vec2(0.1f, -0.3f));
    EXPECT_FALSE(std::isnan(a)) << s;
    float b = angle_between(vec2(0.3f, 0.7f), vec2(-0.3f * s, -0.7f * s));
    // Near 180 degrees the angle is very sensitive: a cosine off by 1e-7 moves it by about 0.026
    // degrees, hence the wide tolerance.
    EXPECT_NEAR(b, 180.0f, 0.05f) << s;
  }
}

TEST(Vec2, DistancesAndScalars) {
  // Vertical distance counts 1.23 times as much as horizontal, and 1.23 squared is 1.5129. The
  // result stays squared, so a range compared with it must be squared as well.
  EXPECT_FLOAT_EQ(iso_dist_sq(vec2(0, 0), vec2(0, 1)), 1.5129f);
  EXPECT_FLOAT_EQ(iso_dist_sq(vec2(0, 0), vec2(1, 0)), 1.0f);
  EXPECT_FLOAT_EQ(iso_dist_sq(vec2(1, 1), vec2(0, 0)), 2.5129f);
  EXPECT_FLOAT_EQ(dot(vec2(1, 2), vec2(3, -4)), -5.0f);
  struct {
    float in, out;
  } clamps[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}};
  for (auto c : clamps) EXPECT_EQ(clamp01(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
  vec2 l = vec2::lerp(vec2(0, 10), vec2(2, 20), 0.5f);
  EXPECT_FLOAT_EQ(l.x, 1);
  EXPECT_FLOAT_EQ(l.y, 15);
}

TEST(Vec2, LengthOperations) {
  vec2 z;
  // A zero vector stays zero, as there is no direction to stretch.
  z.set_length(5);
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  vec2 v(3, 4);
  v.set_length(10);
  EXPECT_FLOAT_EQ(v.x, 6);
  EXPECT_FLOAT_EQ(v.y, 8);
  // direction2 gives length 2 however short the input is, and zero for zero.
  vec2 d = vec2::direction2(0, -0.01f);
  EXPECT_FLOAT_EQ(d.x, 0);
  EXPECT_FLOAT_EQ(d.y, -2);
  vec2 d0 = vec2::direction2(0, 0);
  EXPECT_EQ(d0.x, 0);
  EXPECT_EQ(d0.y, 0);
  vec2 s = vec2::scaled(vec2::sub(vec2::add(vec2(1, 1), vec2(2, 3)), vec2(1, 0)), 0.5f);
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_FLOAT_EQ(s.y, 2);
  s.zero();
  EXPECT_EQ(s.x, 0);
  s.set(4, 5);
  EXPECT_EQ(s.y, 5);
}

TEST(Vec2, BezierCurves) {
  vec2 p0(0, 0), p1(1, 2), p2(2, 0), p3(3, 3);
  struct {
    float t;
    vec2 quad, cubic;
  } cases[] = {
      {0, {0, 0}, {0, 0}},
      {1, {2, 0}, {3, 3}},
      {0.5f, {1, 1}, {1.5f, 1.125f}},
      // (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3 at t = 0.25
      {0.25f, {0.5f, 0.75f}, {0.75f, 0.84375f + 0.046875f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // The quadratic curve ends at p2, the cubic at p3. At t = 0.5 the quadratic weights are 0.25,
    // 0.5, 0.25, giving (1, 1); the cubic ones are 0.125, 0.375, 0.375, 0.125, giving (1.5,
    // 1.125).
    vec2 q = bezier2(p0, p1, p2, c.t);
    EXPECT_NEAR(q.x, c.quad.x, 1e-5f);
    EXPECT_NEAR(q.y, c.quad.y, 1e-5f);
    vec2 b = bezier3(p0, p1, p2, p3, c.t);
    EXPECT_NEAR(b.x, c.cubic.x, 1e-5f);
    EXPECT_NEAR(b.y, c.cubic.y, 1e-5f);
  }
}

// --- word lists ----------------------------------------------------------------

TEST(WordList, CountAndSplit) {
  // Commas and spaces separate words, and runs of them make no empty words. Tabs and newlines do
  // not separate: they stay inside the word.
  struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" ,, , ", {}},
      {",, star_111u ,star_121u,,  star_131u , ", {"star_111u", "star_121u", "star_131u"}},
      {"exita_down,replay_up", {"exita_down", "replay_up"}},
      {"a\tb", {"a\tb"}},
      {"one\ntwo", {"one\ntwo"}},
      {"x", {"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(count_words(c.text), static_cast<int>(c.words.size()));
    word_list w;
    w.split(c.text);
    // Stops the test on a wrong count, before the loop reads past either list.
    ASSERT_EQ(w.count, static_cast<int>(c.words.size()));
    for (int i = 0; i < w.count; ++i) EXPECT_EQ(std::string(w.words[i]), c.words[i]);
  }
  EXPECT_EQ(count_words(nullptr), 0);
}

TEST(WordList, LongWordsAreCutAndTheRestKept) {
  std::string long_word(40, 'q');
  std::string text = "first, " + long_word + ", last";
  word_list w;
  w.split(text.c_str());
  ASSERT_EQ(w.count, 3);
  // A word keeps its first 31 characters. The other nine are dropped instead of starting a new
  // word, so the count stays 3.
  EXPECT_EQ(std::string(w.words[1]), std::string(31, 'q'));
  EXPECT_EQ(std::string(w.words[2]), "last");
}

TEST(WordList, SplitAgainAndFree) {
  word_list w;
  w.split("a,b,c");
  w.split("d");  // a second split replaces the first list
  ASSERT_EQ(w.count, 1);
  EXPECT_STREQ(w.words[0], "d");
  w.free();
  EXPECT_EQ(w.words, nullptr);
  EXPECT_EQ(w.count, 0);
  // Freeing an empty list again must do no harm.
  w.free();
}

}  // namespace
