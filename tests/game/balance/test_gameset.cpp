/*
 * Writes small data files into a working folder, calls load_gameset for a map number and compares
 * the globals it leaves behind. Those globals outlive a load, so a case first plants values that
 * the loader must either replace or leave alone, and it writes its files before the call. The
 * present deal is also tested directly: deal_present_flags takes its percentage from
 * monster_with_present and its random order from std::rand, so both are set before each group of
 * deals. Its result is read from the shared table present_flags.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/game_clock.h"
#include "engine/main_window.h"
#include "game/match/bonus_records.h"
#include "game/balance/game_texts.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/match/match_state.h"
#include "game/game_fixtures.h"

using game_fixtures::working_folder;

namespace {

// Some keys end up under another name: start_money is checked as player_money, and
// bonus_storm_kill_pause as storm_kill_timer.duration. The numbers here are repeated in the
// expectations of FillsEveryGlobalAndTable, so change both together.
const char* const global_keys =
    "  animation_elf 777\n  animation_lights 900\n  animation_tower_rotate 60\n"
    "  monster_create_pause 1500\n  monsters_between_boss 10\n  start_money 250\n"
    "  monsters_max 40\n  bonus_wait 8000\n  bonus_time_TowerUp 11\n  bonus_time_MonsterSlow 12\n"
    "  bonus_time_SnowStorm 13\n  bonus_time_MoneyUp 14\n  bonus_time_Present 15\n"
    "  bonus_money 30\n  bonus_storm_kill_pause 400\n  snowman_wait 9000\n  snowman_act 3000\n"
    "  bonus_factor 7\n  bonus_factor_c 9\n  poisson_damage 2\n  splash_radius 0.15\n"
    "  splash_radius_rocket 0.25\n  monster_create_pause_c 1200\n  stprice_progress 1.1\n"
    "  map0_presents 10\n  map1_presents 11\n  map2_presents 12\n  map3_presents 13\n"
    "  map4_presents 14\n  monster_with_present 30\n";

// Damage and money follow the row, which lets a check tell rows apart: row 21 gets damage 22 and
// money 121. unknown_key is there to show that a key without a field does no harm to the rest of
// the block.
std::string tower_block(int row, int id) {
  return "tower" + std::to_string(row) + " {\n  id " + std::to_string(id) + "\n  damage " +
         std::to_string(row + 1) + "\n  money " + std::to_string(100 + row) +
         "\n  radius 0.5\n  pause 700\n  poisson 1\n  stopped 2\n  colding 3\n  animation 4\n"
         "  effecttime 5\n  scale 1.5\n  shock 6\n  unknown_key 99\n}\n";
}

// A balance file: the first block's name, then the monster, weapon and tower
// blocks; tower ids are row + 1 unless given.
std::string gameset_text(const std::string& first = "gameset", std::vector<int> tower_ids = {},
                         int blocks = 28) {
  // The blocks argument counts this one too, so written starts at 1 and the default 28 is 1 + 4
  // monsters + 1 snowman + 22 towers. A smaller number cuts the file off at the end: 3 leaves the
  // globals, monster0 and monster1.
  std::string s = first + " {\n" + global_keys + "}\n";
  int written = 1;
  for (int m = 0; m < 4 && written < blocks; ++m, ++written)
    s += "monster" + std::to_string(m) + " {\n  id " + std::to_string(m) + "\n  progress 0.25\n  life " +
         std::to_string(100 * (m + 1)) + "\n  moneyprogress 1.5\n  money " + std::to_string(m + 5) + "\n}\n";
  // The count goes up even when the block is left out, which cannot let a tower in, since written
  // is then already past the limit.
  if (written++ < blocks)
    s += "snowman {\n  damage 40\n  colding 41\n  poisson 42\n  stopped 43\n  radius 0.7\n  pause 44\n  id 9\n}\n";
  // A short id list covers the first rows and the others fall back to row + 1, so {5, 1, 7, 1}
  // gives row 4 the id 5.
  for (int t = 0; t < 22 && written < blocks; ++t, ++written)
    s += tower_block(t, t < static_cast<int>(tower_ids.size()) ? tower_ids[t] : t + 1);
  return s;
}

// Supplies a three-line map table and a full balance file; a case overwrites or removes what it
// wants different before it loads.
struct balance_files : working_folder {
  balance_files() {
    write("data/map.dat", "3\n1 2 3 4 5 6\n7 8 9 10 11 12\n13 14 15 16 17 18\n");
    write("data/gameset.s", gameset_text());
    // Each case runs in its own process; this lets them share one as well.
    quit_requested = 0;
    // Checks for an untouched slot expect an empty string, which would fail on text left by an
    // earlier case.
    std::memset(strings_table, 0, sizeof strings_table);
  }
};

TEST(Gameset, FillsEveryGlobalAndTable) {
  balance_files f;
  f.write("data/towerhelp.s", "Price %d\nDamage %d\n");
  f.write("data/towerhelp_short.s", "%d %d %d %s %s");
  f.write("data/strings.s", "no effect\nslow\n");
  // Charges and the active flag are both planted so that the checks below can tell them apart: the
  // load must clear the first and keep the second.
  bonuses[2].charges = 5;
  bonuses[2].active = 1;
  // This value comes back as the start of storm_kill_timer, which shows that the loader stamps the
  // timer with the current clock.
  game_clock = 5000;
  monsters_escaped = 3;
  presents_collected = 4;
  load_gameset(1);

  EXPECT_EQ(quit_requested, 0);
  EXPECT_FLOAT_EQ(grid_origin_x, 1.025f);
  EXPECT_FLOAT_EQ(grid_origin_y, -0.73f);
  EXPECT_FLOAT_EQ(grid_cell_size, 0.095f);
  EXPECT_EQ(map_count, 3);
  // A map line holds three x, y pairs in the order exit, pile, elf home. Exits and piles are kept
  // for each map, while elf_home is a single cell taken from the line of the loaded map, here "7 8
  // 9 10 11 12".
  EXPECT_EQ(exit_cells[2], (cell_xy{13, 14}));
  EXPECT_EQ(pile_cells[0], (cell_xy{3, 4}));
  EXPECT_EQ(elf_home, (cell_xy{11, 12}));
  EXPECT_EQ(current_map, 1);
  EXPECT_EQ(monsters_escaped, 0);
  EXPECT_EQ(presents_collected, 0);

  EXPECT_EQ(animation_elf, 777);  // the file's values replace the defaults
  EXPECT_EQ(animation_lights, 900);
  EXPECT_EQ(animation_tower_rotate, 60);
  EXPECT_EQ(monster_create_pause, 1500);
  EXPECT_EQ(monsters_between_boss, 10);
  EXPECT_EQ(player_money, 250);
  EXPECT_EQ(monsters_max, 40);
  EXPECT_EQ(bonus_wait, 8000);
  EXPECT_EQ(std::vector<int>(bonus_durations, bonus_durations + 5), (std::vector<int>{11, 12, 13, 14, 15}));
  EXPECT_EQ(bonus_money, 30);
  EXPECT_EQ(storm_kill_timer.duration, 400);
  EXPECT_EQ(storm_kill_timer.start, 5000);
  EXPECT_EQ(storm_kill_timer.loop, 0);
  EXPECT_EQ(snowman_wait, 9000);
  EXPECT_EQ(snowman_act, 3000);
  EXPECT_EQ(bonus_factor, 7);
  EXPECT_EQ(bonus_factor_c, 9);
  EXPECT_EQ(poisson_damage, 2);
  EXPECT_FLOAT_EQ(splash_radius, 0.15f);
  EXPECT_FLOAT_EQ(splash_radius_rocket, 0.25f);
  EXPECT_EQ(monster_create_pause_c, 1200);
  EXPECT_FLOAT_EQ(stprice_progress, 1.1f);
  EXPECT_EQ(std::vector<int>(map_presents, map_presents + 5), (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_EQ(monster_with_present, 30);

  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(bonuses[k].kind, k);
    EXPECT_EQ(bonuses[k].charges, 0);
  }
  EXPECT_EQ(bonuses[2].active, 1);  // active flags are not the loader's

  EXPECT_EQ(monster_types[3].id, 3);
  EXPECT_FLOAT_EQ(monster_types[3].progress, 0.25f);
  EXPECT_EQ(monster_types[3].life, 400);
  EXPECT_FLOAT_EQ(monster_types[3].moneyprogress, 1.5f);
  EXPECT_EQ(monster_types[3].money, 8);

  EXPECT_EQ(snowman_weapon.damage, 40);
  EXPECT_EQ(snowman_weapon.colding, 41);
  EXPECT_EQ(snowman_weapon.poisson, 42);
  EXPECT_EQ(snowman_weapon.stopped, 43);
  EXPECT_FLOAT_EQ(snowman_weapon.radius, 0.7f);
  EXPECT_EQ(snowman_weapon.pause, 44);
  // The snowman block does carry "id 9", so a zero here proves that the key was passed over.
  EXPECT_EQ(snowman_weapon.id, 0);  // not a weapon key

  const tower_type& t = tower_types[21];
  EXPECT_EQ(t.id, 22);
  EXPECT_EQ(t.damage, 22);
  EXPECT_EQ(t.money, 121);
  EXPECT_FLOAT_EQ(t.radius, 0.5f);
  EXPECT_EQ(t.pause, 700);
  EXPECT_EQ(t.poisson, 1);
  EXPECT_EQ(t.stopped, 2);
  EXPECT_EQ(t.colding, 3);
  EXPECT_EQ(t.animation, 4);
  EXPECT_EQ(t.effecttime, 5);
  EXPECT_FLOAT_EQ(t.scale, 1.5f);
  EXPECT_EQ(t.shock, 6);
  EXPECT_EQ(tower_price, 100);  // row 0 has id 1

  // The templates keep their line ends, whereas each line of strings.s loses its own on the way
  // into a slot.
  EXPECT_STREQ(towerhelp_format, "Price %d\nDamage %d\n");
  EXPECT_STREQ(towerhelp_short_format, "%d %d %d %s %s");
  EXPECT_STREQ(strings_table[0], "no effect");
  EXPECT_STREQ(strings_table[1], "slow");
  EXPECT_STREQ(strings_table[2], "");
}

TEST(Gameset, FirstBlockNameIsComparedIgnoringCase) {
  balance_files f;
  f.write("data/gameset.s", gameset_text("GAMESET"));
  load_gameset(0);
  EXPECT_EQ(quit_requested, 0);
  EXPECT_EQ(player_money, 250);
}

TEST(Gameset, AnyOtherFirstBlockEndsTheProgramAfterTheMapTable) {
  // One name is a letter short, one a letter long and one belongs to a later block, so neither a
  // prefix match nor a search further down the file would pass.
  for (const char* name : {"gamese", "gamesets", "monster0"}) {
    balance_files f;
    f.write("data/gameset.s", gameset_text(name));
    f.write("data/strings.s", "text\n");
    quit_requested = 0;
    player_money = -1;
    current_map = -1;
    bonuses[0].charges = 3;
    load_gameset(2);
    EXPECT_EQ(quit_requested, 1) << name;
    EXPECT_EQ(elf_home, (cell_xy{17, 18})) << name;  // steps before the balance file stay
    // The file says 777, so 1000 shows the default still in force.
    EXPECT_EQ(animation_elf, 1000);
    EXPECT_EQ(player_money, -1);
    EXPECT_EQ(current_map, -1);
    EXPECT_EQ(bonuses[0].charges, 3);
    EXPECT_STREQ(strings_table[0], "");
  }
}

TEST(Gameset, MissingBalanceFileEndsTheProgram) {
  // The base fixture is used on purpose: balance_files would write the very file that has to be
  // absent. The map table is not written either, hence the fallback elf home.
  working_folder f;
  load_gameset(0);
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(elf_home, (cell_xy{25, 10}));
}

TEST(Gameset, MapTableEdges) {
  balance_files f;
  // A marker no map line contains, so any write to the first exit would show.
  exit_cells[0] = {33, 33};
  f.write("data/map.dat", "");
  load_gameset(0);  // a file with no count changes nothing
  EXPECT_EQ(exit_cells[0], (cell_xy{33, 33}));

  f.write("data/map.dat", "2\n1 2 3 4 5 6\n7 8 9 10 11 12\n");
  load_gameset(2);  // no line for map 2
  EXPECT_EQ(elf_home, (cell_xy{25, 10}));
  EXPECT_EQ(map_count, 2);

  std::string many = "40\n";
  for (int i = 0; i < 40; ++i) many += std::to_string(i) + " 1 2 3 4 5\n";
  f.write("data/map.dat", many);
  load_gameset(35);
  EXPECT_EQ(map_count, 32);
  EXPECT_EQ(exit_cells[31], (cell_xy{31, 1}));
  EXPECT_EQ(elf_home, (cell_xy{25, 10}));

  std::filesystem::remove(f.root / "data/map.dat");
  exit_cells[5] = {-7, -7};
  map_count = 99;
  load_gameset(0);  // missing: the tables stay
  EXPECT_EQ(exit_cells[5], (cell_xy{-7, -7}));
  EXPECT_EQ(map_count, 99);
  EXPECT_EQ(quit_requested, 0);
}

TEST(Gameset, TowerPriceComesFromTheLastRowWithId1) {
  balance_files f;
  // Rows 1 and 3 both have id 1; the price is 100 + row, so 103 means the later row won. The rows
  // after the list get ids from 5 up and cannot interfere.
  f.write("data/gameset.s", gameset_text("gameset", {5, 1, 7, 1}));
  load_gameset(0);
  EXPECT_EQ(tower_price, 103);

  // With no row of id 1 there is nothing to take the price from, and the earlier value must
  // survive.
  f.write("data/gameset.s", gameset_text("gameset", std::vector<int>(22, 2)));
  tower_price = 4321;
  load_gameset(0);
  EXPECT_EQ(tower_price, 4321);
}

TEST(Gameset, MissingBlocksReadAsZero) {
  balance_files f;
  f.write("data/gameset.s", gameset_text("gameset", {}, 3));
  // Planted values make the zeros below meaningful: a missing block has to overwrite its record,
  // not leave the previous load's numbers in it.
  tower_types[0].damage = 9;
  snowman_weapon.damage = 9;
  monster_types[2].life = 9;
  load_gameset(0);
  EXPECT_EQ(quit_requested, 0);
  EXPECT_EQ(monster_types[1].life, 200);
  EXPECT_EQ(monster_types[2].life, 0);
  EXPECT_EQ(snowman_weapon.damage, 0);
  EXPECT_EQ(tower_types[0].damage, 0);
  EXPECT_EQ(tower_types[0].id, 0);
}

TEST(Gameset, WavesAreReadOnlyInWaveMode) {
  balance_files f;
  // The middle block has a foreign name and must be skipped, while the upper-case one must count
  // as a wave.
  f.write("data/maps/map1.wave",
          "wave {\n  monsters 10\n  boss 1\n}\nother {\n  monsters 99\n}\nWAVE {\n  monsters 5\n  boss 2\n}\n");
  wave_list = {{3, 3}};
  wave_mode = 0;
  load_gameset(1);
  ASSERT_EQ(wave_list.size(), 1u);

  wave_mode = 1;
  // Non-zero counters show that a load in wave mode starts again from the first wave.
  wave_index = 4;
  wave_spawned = 5;
  wave_bosses = 6;
  std::srand(3);
  load_gameset(1);
  ASSERT_EQ(wave_list.size(), 2u);
  EXPECT_EQ(wave_list[0].monsters, 10);
  EXPECT_EQ(wave_list[0].boss, 1);
  EXPECT_EQ(wave_list[1].monsters, 5);
  EXPECT_EQ(wave_list[1].boss, 2);
  EXPECT_EQ(wave_index, 0);
  EXPECT_EQ(wave_spawned, 0);
  EXPECT_EQ(wave_bosses, 0);
  int set = 0;
  // The sum also tells which wave was dealt: 30 % of the second wave's 5 monsters would give at
  // most 2 flags, so 3 or 4 can only come from the first.
  for (uint8_t flag : present_flags) set += flag;
  EXPECT_GE(set, 3);  // 30 % of 10: four flags dealt, flag 0 cleared
  EXPECT_LE(set, 4);
  EXPECT_EQ(present_flags[0], 0);

  // Another map without a wave file keeps the list read before.
  load_gameset(2);
  EXPECT_EQ(wave_list.size(), 2u);
}

// Counts set flags from the first index up to but not including the second. Adding them up works
// as a count because a flag is 0 or 1.
int flags_set(int from, int to) {
  int n = 0;
  for (int i = from; i < to; ++i) n += present_flags[i];
  return n;
}

TEST(PresentDeal, PercentCases) {
  struct deal_case {
    int monsters, percent;
    int min_set, max_set;  // among entries 1 .. monsters - 1 after the deal
  };
  // The deal sets the percentage of the wave plus one flag, then clears entry 0. For 10 monsters
  // at 50 % that is 6 flags, and 5 remain if the shuffle put one in entry 0.
  const deal_case cases[] = {{10, 0, 0, 1}, {10, 30, 3, 4}, {10, 50, 5, 6}, {1, 100, 0, 0}};
  for (const deal_case& c : cases) {
    monster_with_present = c.percent;
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      std::srand(seed);
      deal_present_flags({c.monsters, 0});
      ASSERT_EQ(present_flags[0], 0);
      int n = flags_set(1, c.monsters);
      ASSERT_GE(n, c.min_set) << c.percent;
      ASSERT_LE(n, c.max_set) << c.percent;
      // Entry number monsters is left out of both counts because it may be set: one monster at 100
      // % gives 1 + 1 flags, in entries 0 and 1, and the second lies past the wave.
      ASSERT_EQ(flags_set(c.monsters + 1, present_flag_count), 0) << c.percent;
      seen.insert(n);
    }
    // Over 60 seeds both outcomes must turn up, which shows that entry 0 really takes part in the
    // shuffle before it is cleared.
    if (c.min_set != c.max_set) {
      EXPECT_EQ(seen.size(), 2u) << c.percent;
    }
  }
}

TEST(PresentDeal, FullWaveKeepsItsLastFlagOutOfTheShuffle) {
  monster_with_present = 100;
  std::srand(7);
  deal_present_flags({10, 0});
  // 100 % of 10 plus one makes 11 flags, entries 0 to 10. The shuffle moves just the first ten,
  // all of them set, so the result does not depend on the seed.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(present_flags[i], 1) << i;
  EXPECT_EQ(present_flags[0], 0);
  EXPECT_EQ(flags_set(11, present_flag_count), 0);
}

TEST(PresentDeal, MoreFlagsThanTheTableSetsAllOfThem) {
  for (int monsters : {29, 40, 1000}) {
    monster_with_present = 200;
    std::srand(9);
    deal_present_flags({monsters, 0});
    EXPECT_EQ(present_flags[0], 0);
    EXPECT_EQ(flags_set(1, present_flag_count), present_flag_count - 1) << monsters;
  }
  monster_with_present = 2000000000;  // the product does not overflow
  // The product is 4e18, far beyond a 32-bit int yet within a signed 64-bit one.
  deal_present_flags({2000000000, 0});
  EXPECT_EQ(flags_set(1, present_flag_count), present_flag_count - 1);
}

TEST(PresentDeal, EmptyWaveDealsNothingAndDrawsNoNumber) {
  monster_with_present = 100;
  for (int monsters : {0, -3}) {
    // Starting from a full table shows that an empty wave still clears old flags.
    std::memset(present_flags, 1, sizeof present_flags);
    std::srand(11);
    deal_present_flags({monsters, 0});
    // If the deal had drawn a number, this would be the second of the sequence for seed 11 and
    // would differ from the first one drawn after reseeding.
    int next = std::rand();
    std::srand(11);
    EXPECT_EQ(next, std::rand());
    EXPECT_EQ(flags_set(0, present_flag_count), 0);
  }
  monster_with_present = -50;  // a negative share sets nothing before the shuffle
  // Here -50 % of 10 plus one is -4, so the count of flags to set is below zero and must not be
  // used as a size.
  deal_present_flags({10, 0});
  EXPECT_EQ(flags_set(0, present_flag_count), 0);
}

TEST(GameTexts, StringsFillSlotsOf31Characters) {
  balance_files f;
  std::string forty(40, 'a');
  std::string thirty_one(31, 'b');
  std::string thirty(30, 'c');
  // A long line spills into the next slot: 40 letters fill one with 31 and the next with 9. A line
  // of exactly 31 leaves its line end behind, which becomes an empty slot, while 30 letters and
  // the line end fit in one.
  f.write("data/strings.s", forty + "\n" + "next\n" + thirty_one + "\n" + thirty + "\nlast\n");
  load_gameset(0);
  EXPECT_EQ(std::string(strings_table[0]), std::string(31, 'a'));
  EXPECT_EQ(std::string(strings_table[1]), std::string(9, 'a'));
  EXPECT_STREQ(strings_table[2], "next");
  EXPECT_EQ(std::string(strings_table[3]), thirty_one);
  EXPECT_STREQ(strings_table[4], "");
  EXPECT_EQ(std::string(strings_table[5]), thirty);
  EXPECT_STREQ(strings_table[6], "last");
}

TEST(GameTexts, StringsStopAfter30Slots) {
  balance_files f;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line" + std::to_string(i) + "\n";
  f.write("data/strings.s", text);
  load_gameset(0);
  // Index 29 is the thirtieth slot, so the file's last ten lines have nowhere to go.
  EXPECT_STREQ(strings_table[29], "line29");
}

TEST(GameTexts, TemplatesAreCutAt255Characters) {
  balance_files f;
  // The line end counts towards the limit: 254 letters and one line end make 255 and must come
  // through whole.
  std::string exact(254, 'x');
  exact += "\n";
  f.write("data/towerhelp.s", exact);
  f.write("data/towerhelp_short.s", std::string(300, 'y'));
  load_gameset(0);
  EXPECT_EQ(std::string(towerhelp_format), exact);
  EXPECT_EQ(std::string(towerhelp_short_format), std::string(255, 'y'));

  std::filesystem::remove(f.root / "data/towerhelp.s");
  f.write("data/towerhelp_short.s", "short");
  load_gameset(0);
  EXPECT_EQ(std::string(towerhelp_format), exact);  // missing: kept
  EXPECT_STREQ(towerhelp_short_format, "short");
}

}  // namespace
