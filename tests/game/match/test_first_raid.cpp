// When the first raider reaches the pile, on our real content: a new player
// needs the first seconds of a map to read the counters and put down the first
// towers, so no map and no survive match lets a thief at the presents sooner
// than 20 s of game time after its set-up.
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "game/match/match_setup.h"
#include "game/match/scripted_player.h"
#include "game/match/tutorial.h"

namespace {

using testing_support::scripted_player;

constexpr int32_t first_raid_ms = 20000;

struct raid_case {
  std::string name;
  std::function<void()> start;
  // A new player: the pages on, closed as they come, and towers bought as the
  // scripted player does. Otherwise the tutorial is switched off at once (a
  // page the map opens with included) and the player only watches.
  bool tutorial;
};

void PrintTo(const raid_case& c, std::ostream* os) { *os << c.name; }

struct FirstRaid : testing_support::on_our_content<::testing::TestWithParam<raid_case>> {};

TEST_P(FirstRaid, ComesNoSoonerThanTwentySecondsAfterTheSetUp) {
  const raid_case& c = GetParam();
  reset_help_seen();
  help_on = c.tutorial ? 1 : 0;
  c.start();
  if (!c.tutorial) disable_help();
  const int32_t start = game_clock;
  const int32_t pile = presents_left;
  scripted_player p(d, {c.tutorial ? 3 : 0, {}, 0});
  for (int step = 0; step < 3000 && presents_left == pile && !p.ended(); ++step) p.play(100);
  ASSERT_LT(presents_left, pile) << "a raider took a present within two minutes";
  const int32_t at = clock_diff(game_clock, start);
  std::printf("%s: first raider at the pile after %.1f s\n", c.name.c_str(), at / 1000.0);
  EXPECT_GE(at, first_raid_ms);
}

raid_case map_case(int32_t map, bool tutorial) {
  return {"map" + std::to_string(map) + (tutorial ? "_new_player" : "_tutorial_off"),
          [map] { start_map_game(map); }, tutorial};
}

INSTANTIATE_TEST_SUITE_P(
    OurContent, FirstRaid,
    ::testing::Values(map_case(0, true), map_case(0, false), map_case(1, true), map_case(1, false),
                      map_case(2, false), map_case(3, false), map_case(4, true), map_case(4, false),
                      raid_case{"survive", [] { start_survive_game(); }, false}),
    [](const ::testing::TestParamInfo<raid_case>& i) { return i.param.name; });

}  // namespace
