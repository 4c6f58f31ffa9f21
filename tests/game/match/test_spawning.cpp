// Spawning: the rhythm of a wave, the present deal as the monsters see it, what
// holds spawning back, survive's limit and bosses, and where monsters head.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/timer_boundary.h"
#include "game/match/monster_rules_fixture.h"
#include "game/match/spawning.h"

namespace {

// Leaves only the spawn timer to decide when a monster comes: the wave gate and the first raid's
// hold have long run out, no storm blows, and a test brings its own wave_list. Neither limit nor
// boss interval gets in the way of a short wave.
struct Spawning : monster_rules_test {
  void SetUp() override {
    monster_rules_test::SetUp();
    spawn_timer = {};
    spawn_timer.set(2000, false);
    wave_gate = {};
    wave_gate.set(70, false);
    // Has to follow set(), which starts the timer at the present clock; the same holds for
    // first_raid_hold below.
    wave_gate.start = game_clock - 1000;  // long open
    first_raid_hold = {};
    first_raid_hold.set(first_raid_hold_ms, false);
    first_raid_hold.start = game_clock - first_raid_hold_ms - 1000;
    storm_active = 0;
    wave_list.clear();
    wave_index = wave_spawned = wave_bosses = wave_carriers = 0;
    monster_with_present = 0;
    monsters_max = 100;
    monsters_between_boss = 10;
  }

  // Advances the clock in 100 ms frames, spawning in each; the game clock of
  // every monster created.
  std::vector<int32_t> run(int32_t ms) {
    // Only run_spawning() is called, so monsters neither walk nor die between frames. The clock
    // moves first, so a timer of 2000 ms set at t0 is first seen as due in the frame at t0 + 2000.
    // A frame is recorded once, however many monsters it adds.
    std::vector<int32_t> times;
    for (int32_t t = 0; t < ms; t += 100) {
      game_clock += 100;
      const std::size_t before = enemy_list.size();
      run_spawning();
      if (enemy_list.size() > before) times.push_back(game_clock);
    }
    return times;
  }
  // The list holds owning pointers, so each monster is deleted before the list is cleared. The
  // totals stay: after four kills the next monster makes monsters_created 5.
  void kill_all() {
    for (enemy* e : enemy_list) delete e;
    enemy_list.clear();
  }
};

TEST_F(Spawning, AWaveOfThreeAndABossThenTheMapMustBeClear) {
  wave_list = {{3, 1}, {2, 0}};
  const int32_t t0 = game_clock;
  EXPECT_EQ(run(9000), (std::vector<int32_t>{t0 + 2000, t0 + 4000, t0 + 6000, t0 + 8000}));
  ASSERT_EQ(enemy_list.size(), 4u);
  EXPECT_EQ(enemy_list[3]->kind, boss_kind) << "the boss comes after the regular ones";
  for (int i = 0; i < 3; ++i) EXPECT_NE(enemy_list[i]->kind, boss_kind);
  // The chances at t0 + 10000 and t0 + 12000 pass unused, because the four monsters of the wave
  // are still alive.
  EXPECT_TRUE(run(4000).empty()) << "the wave waits while monsters live";
  EXPECT_EQ(wave_index, 0);

  kill_all();  // at t0 + 13000; opportunities fall at t0 + 14000, 16000, ...
  // Set by hand so that the advance to the next wave can be seen to clear it.
  bonus_dropped = 1;
  EXPECT_EQ(run(3000), (std::vector<int32_t>{t0 + 16000})) << "one opportunity for the advance, one for the monster";
  EXPECT_EQ(wave_index, 1);
  EXPECT_EQ(bonus_dropped, 0);
  EXPECT_EQ(wave_spawned, 1);
  EXPECT_EQ(monsters_created, 5);

  // Brings the second and last monster of wave {2, 0}. Once both are dead, the next chance moves
  // wave_index to 2, one past the end of the list, where no wave may be read any more.
  run(2000);
  kill_all();
  run(2000);
  EXPECT_EQ(wave_index, 2) << "after the last wave";
  EXPECT_EQ(wave_spawned, 0);
  EXPECT_EQ(wave_bosses, 0);
  EXPECT_TRUE(run(20000).empty()) << "no monster once the waves are over";
}

// The spawn timer lets a monster in after 1980 of 2000 ms, the gate after 6993
// of 7000, not at those frames.
TEST_F(Spawning, TimerAndGateOpenOnlyPastTheirBoundary) {
  wave_list = {{50, 0}};
  auto spawned = [this] {
    const std::size_t before = enemy_list.size();
    run_spawning();
    return enemy_list.size() > before;
  };
  // Each row arms one timer while the other is already open, so the result depends on a single
  // boundary: 0.99 of 2000 ms is 1980, and 0.999 of 7000 ms is 6993.
  testing_support::expect_acts_only_past({
      {"the spawn timer", 1980, [this] {
         kill_all();
         spawn_timer.set(2000, false);
       }, spawned},
      {"the gate", 6993, [this] {
         kill_all();
         // Long overdue, so that a monster held back here is held by the gate alone.
         spawn_timer.start = game_clock - 10000;
         wave_gate.set(7000, false);
       }, spawned},
  });
}

// A wave's boss heads for the pile by the draw after its kind's.
TEST_F(Spawning, ABossDrawsItsKindBeforeItsWayToThePile) {
  // The comparison includes the share itself, so draws 0 to 49 send the boss to the pile, 50 of
  // the 100 possible values.
  monster_with_present = 49;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    std::rand();  // the kind
    const bool to_pile = std::rand() % 100 <= monster_with_present;
    kill_all();
    wave_carriers = 0;
    // Seeding again replays the two draws read above, so create_monster() must take them in the
    // same order. It is called directly, past the timer, the gate and the wave's counts.
    std::srand(seed);
    create_monster(true);
    ASSERT_EQ(enemy_list.size(), 1u);
    EXPECT_EQ(enemy_list[0]->kind, boss_kind);
    EXPECT_EQ(wave_carriers, to_pile ? 1 : 0);
    EXPECT_EQ(enemy_list[0]->target, to_pile ? pile : exit);
  }
}

TEST_F(Spawning, StormOrClosedGateHoldsSpawningWithoutRestartingTheTimer) {
  wave_list = {{5, 0}};
  for (int hold = 0; hold < 2; ++hold) {
    kill_all();
    spawn_timer.set(2000, false);
    // If holding restarted the timer, the monster would come up to 2000 ms after the hold ended
    // instead of in the next frame.
    const int32_t armed = spawn_timer.start;
    if (hold == 0) storm_active = 1;
    else wave_gate.set(10000, false);
    EXPECT_TRUE(run(8000).empty()) << hold;
    EXPECT_EQ(spawn_timer.start, armed) << "the timer is not restarted while held";
    storm_active = 0;
    if (hold == 1) {
      // The gate was set to 10000 ms and 8000 have passed. This run ends at 9900, short of 9990,
      // and the next frame at 10000 is past it.
      EXPECT_EQ(run(1900).size(), 0u) << "the gate is due only at 0.999";
      EXPECT_EQ(run(100).size(), 1u) << "the monster comes in the frame the gate opens";
    } else {
      EXPECT_EQ(run(100).size(), 1u) << "the monster comes as soon as the storm ends";
    }
  }
}

// Where monsters come out at the pile, the first raid waits for the hold even
// with the gate long open; where they walk in from the exit it does not.
TEST_F(Spawning, TheFirstRaidHoldKeepsBackOnlyMonstersThatComeOutAtThePile) {
  wave_list = {{5, 0}};
  for (const uint8_t at_pile : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(at_pile));
    kill_all();
    // Campaign rules make monsters come out at the pile, where the hold applies; without them they
    // walk in from the exit and only the 2000 ms timer counts.
    campaign_rules = at_pile;
    const int32_t t0 = game_clock;
    spawn_timer.set(2000, false);
    first_raid_hold.set(first_raid_hold_ms, false);
    const std::vector<int32_t> times = run(first_raid_hold_ms + 100);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), t0 + (at_pile ? first_raid_hold_ms : 2000))
        << "the first monster comes in the frame the hold ends, or the timer's";
  }
}

TEST_F(Spawning, PresentDealDecidesWhichRegularMonstersHeadForThePile) {
  struct deal_case {
    int32_t percent;
    int min_to_pile, max_to_pile;  // among the ten regular monsters
    bool boss_to_pile;             // for every seed
  };
  // Of ten regular monsters, a share of 50 sends five or six. The boss has its own draw from 0 to
  // 99, so it is certain to go only from 99 upwards; at 0 and 50 its way depends on the seed and
  // is not checked.
  for (const deal_case c : {deal_case{0, 0, 1, false}, deal_case{50, 5, 6, false}, deal_case{100, 10, 10, true},
                            deal_case{150, 10, 10, true}}) {
    monster_with_present = c.percent;
    for (unsigned seed = 1; seed <= 20; ++seed) {
      kill_all();
      std::srand(seed);
      wave_list = {{10, 1}};
      wave_index = wave_spawned = wave_bosses = wave_carriers = 0;
      deal_present_flags(wave_list[0]);
      // Eleven monsters at 2000 ms each take exactly 22000 ms. The timer restarts with the last
      // one, so the next seed's run begins in step without setting it again.
      run(22000);
      ASSERT_EQ(enemy_list.size(), 11u);
      int to_pile = 0;
      for (int i = 0; i < 10; ++i) to_pile += enemy_list[i]->target == pile;
      EXPECT_GE(to_pile, c.min_to_pile) << c.percent << " seed " << seed;
      EXPECT_LE(to_pile, c.max_to_pile) << c.percent << " seed " << seed;
      if (c.percent < 100) {
        EXPECT_NE(enemy_list[9]->target, pile) << "the last flag is never dealt";
      }
      // The boss is the eleventh monster, at index 10, behind the ten regular ones.
      if (c.boss_to_pile) {
        EXPECT_EQ(enemy_list[10]->target, pile);
      }
      EXPECT_EQ(wave_carriers, to_pile + (enemy_list[10]->target == pile));
      for (const enemy* e : enemy_list) {
        EXPECT_EQ(e->position().x, centre(pile).x) << "campaign monsters start on the pile";
        if (e->target != pile) {
          EXPECT_EQ(e->target, exit);
        }
        ASSERT_FALSE(e->path.empty());
        EXPECT_EQ(e->path.back(), e->target);
      }
    }
  }
}

TEST_F(Spawning, AWaveOverTheTableIsCutToTwentyNine) {
  monster_with_present = 100;
  wave_list = {{40, 0}};
  deal_present_flags(wave_list[0]);
  // Time for 50 chances, so it is the cut that stops the wave at 29 and not the clock.
  run(100000);
  EXPECT_EQ(enemy_list.size(), 29u);
  for (const enemy* e : enemy_list) EXPECT_EQ(e->target, pile);
  // The cut wave counts as complete: with its 29 monsters gone, one chance advances to the next
  // wave rather than making the missing eleven.
  kill_all();
  run(2000);
  EXPECT_EQ(wave_index, 1);
}

TEST_F(Spawning, EmptyWavesAdvanceWithoutMonsters) {
  wave_list = {{0, 0}, {0, 2}};
  // An empty wave still uses up one chance to advance; the two bosses then take the chances at
  // 4000 and 6000 ms.
  EXPECT_EQ(run(2000).size(), 0u);
  EXPECT_EQ(wave_index, 1);
  run(4000);
  ASSERT_EQ(enemy_list.size(), 2u) << "a wave of bosses only";
  EXPECT_EQ(enemy_list[0]->kind, boss_kind);
  wave_list.clear();
  wave_index = 0;
  kill_all();
  EXPECT_TRUE(run(10000).empty()) << "no waves: nothing";
}

TEST_F(Spawning, SurviveKeepsToTheLimitAndSendsABossEveryTenth) {
  play_map(4, false);
  monsters_max = 5;
  // Ten chances, of which the limit lets five become monsters.
  run(20000);
  ASSERT_EQ(enemy_list.size(), 5u);
  delete enemy_list[2];
  // The pointer is already deleted and must leave the list before spawning counts the living
  // again.
  enemy_list.erase(enemy_list.begin() + 2);
  EXPECT_EQ(run(2000).size(), 1u) << "a sixth only once one of the five is gone";

  kill_all();
  monsters_max = 1000;
  run(60000);
  ASSERT_EQ(monsters_created, 36);
  std::vector<int> bosses;
  // A monster's index plus six is the number made before it: index 4 gives 10, so the boss there
  // is the 11th of the match.
  for (std::size_t i = 0; i < enemy_list.size(); ++i)
    if (enemy_list[i]->kind == boss_kind) bosses.push_back(static_cast<int>(i) + 6);  // six made before
  EXPECT_EQ(bosses, (std::vector<int>{10, 20, 30})) << "the 11th, 21st and 31st monsters";
  for (const enemy* e : enemy_list) {
    EXPECT_EQ(e->position().x, centre(exit).x) << "survive monsters start at the exit";
    EXPECT_EQ(e->target, pile) << "and every one is after the pile";
  }

  kill_all();
  monsters_between_boss = 0;
  run(40000);
  for (const enemy* e : enemy_list) EXPECT_NE(e->kind, boss_kind) << "0 between bosses: none";
}

TEST_F(Spawning, AMonsterNotSentToThePileGoesForAPresentLyingOnTheMap) {
  wave_list = {{3, 0}};
  click& lying = present_at({7, 9});
  click& queued = present_at({3, 4});
  queued.picked = queued.queued = 1;
  run(2000);
  ASSERT_EQ(enemy_list.size(), 1u);
  EXPECT_EQ(enemy_list[0]->target, (cell_xy{7, 9}));

  // With both presents now marked as picked and queued, no present is left to go for, and the
  // monster falls back to the exit.
  lying.picked = lying.queued = 1;
  run(2000);
  EXPECT_EQ(enemy_list[1]->target, exit) << "presents on their way home are no target";

  play_map(4, false);
  kill_all();
  lying.picked = lying.queued = 0;
  run(2000);
  EXPECT_EQ(enemy_list[0]->target, (cell_xy{7, 9})) << "in survive too";
}

TEST_F(Spawning, TheFirstMonsterOfTheTutorialOpensItsPage) {
  wave_list = {{3, 0}};
  play_map(0);
  help_on = 1;
  run(2000);
  EXPECT_TRUE(seen_page("data\\help\\12_firstmonster.s"));

  // The first monster is left alive and the pages are forgotten, so a page opened again by the
  // second monster would show up here.
  reset_help_seen();
  help_on = 1;
  run(2000);
  EXPECT_FALSE(seen_page("data\\help\\12_firstmonster.s")) << "only while no monster is alive";
}

// The share of "monster_with_present" as we ship it.
int32_t shipped_monster_with_present() {
  std::ifstream in(FROSTMARROW_ASSETS "/data/gameset.s");
  std::string word;
  // Reads the file word by word and takes the word after the key. A file that does not open or
  // lacks the key gives -1, which the test's first assertion rejects.
  while (in >> word)
    if (word == "monster_with_present" && in >> word) return std::atoi(word.c_str());
  return -1;
}

// A boss of a wave heads for the pile when its draw falls at or below the
// share, at the share we ship. Which draw of the stream decides (the first
// after the seed, or the one after a kind's) is the set-up's business: one of
// them must decide for every boss, the draw equal to the share included.
TEST_F(Spawning, AWaveBossHeadsForThePileByItsDrawAtTheShippedShare) {
  monster_with_present = shipped_monster_with_present();
  ASSERT_GT(monster_with_present, 0);
  // At 99 every draw from 0 to 99 would send the boss to the pile, and the comparison would prove
  // nothing.
  ASSERT_LT(monster_with_present, 99);
  constexpr unsigned seeds = 800;
  bool first_decides = true, second_decides = true;
  int to_pile = 0, first_at_share = 0, second_at_share = 0;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    std::srand(seed);
    const int first = std::rand() % 100;
    const int second = std::rand() % 100;
    // Back to the start of the stream, so that create_monster() meets the draws just read.
    std::srand(seed);
    create_monster(true);
    ASSERT_EQ(enemy_list.back()->kind, boss_kind);
    const bool heads = enemy_list.back()->target == pile;
    // One boss that disagrees turns the flag false for good, so a flag still true at the end means
    // that this draw explained all 800 bosses.
    first_decides = first_decides && heads == (first <= monster_with_present);
    second_decides = second_decides && heads == (second <= monster_with_present);
    to_pile += heads;
    first_at_share += first == monster_with_present;
    second_at_share += second == monster_with_present;
    kill_all();
  }
  EXPECT_TRUE(first_decides || second_decides) << to_pile << " of " << seeds << " bosses went for the pile";
  // A draw equals the share about once in 100, so roughly eight times in 800 seeds. Without such a
  // hit, "at or below" could not be told from "below".
  EXPECT_GT(first_at_share, 0);
  EXPECT_GT(second_at_share, 0);
}

}  // namespace
