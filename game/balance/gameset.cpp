/*
 * Loads the balance data for one map into globals and resets the match values that depend on it.
 * load_gameset sets defaults first, then reads the map table, the balance blocks, the waves if
 * wave mode is on, and the texts. The order matters: the map table may override a default, and the
 * wave file's name needs the map number stored while the balance is read. A wrong balance file
 * requests the program's end and skips the later steps, while other files that cannot be opened
 * are passed over.
 */
#include "game/balance/gameset.h"

#include <strings.h>

#include "engine/main_window.h"
#include "engine/sfile.h"
#include "game/match/bonus_records.h"
#include "game/balance/game_texts.h"
#include "game/balance/wave_list.h"
#include "game/match/match_state.h"
#include "platform/files.h"

int32_t map_count = 0;
cell_xy exit_cells[max_maps];
cell_xy pile_cells[max_maps];
cell_xy elf_home;

float grid_origin_x = 1.025f;
float grid_origin_y = -0.73f;
float grid_cell_size = 0.095f;

int32_t animation_elf = 0;
int32_t animation_lights = 0;
int32_t animation_tower_rotate = 0;
int32_t monster_create_pause = 0;
int32_t monsters_between_boss = 0;
int32_t monsters_max = 0;
int32_t bonus_wait = 0;
int32_t bonus_durations[bonus_kind_count];
int32_t bonus_money = 0;
int32_t snowman_wait = 0;
int32_t snowman_act = 0;
int32_t bonus_factor = 0;
int32_t bonus_factor_c = 0;
int32_t poisson_damage = 0;
float splash_radius = 0.0f;
float splash_radius_rocket = 0.0f;
int32_t monster_create_pause_c = 0;
float stprice_progress = 0.0f;
int32_t map_presents[campaign_map_count];
int32_t monster_with_present = 0;

monster_type monster_types[monster_type_count];
tower_type snowman_weapon;
tower_type tower_types[tower_type_count];

void read_map_table(std::FILE* file, int32_t map_number) {
  int count = 0;
  // Without a readable count the tables and map_count stay as they were.
  if (std::fscanf(file, "%d\n", &count) != 1) return;
  if (count > max_maps) count = max_maps;  // the tables hold no more
  int line = 0;
  for (; line < count; ++line) {
    int v[6];
    // A damaged row ends the table; the rows before it stay valid.
    if (std::fscanf(file, "%d %d %d %d %d %d\n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) break;
    exit_cells[line] = {v[0], v[1]};
    pile_cells[line] = {v[2], v[3]};
    // Only the chosen map's row sets the elf's home. If the table has no such row, the default
    // from load_gameset remains.
    if (line == map_number) elf_home = {v[4], v[5]};
  }
  // Counts the rows really read, not the number announced: a file announcing 5 with a broken third
  // row gives 2.
  map_count = line;
}

namespace {

int32_t int_key(const sfile_section& s, const char* key) { return s.value(key).ival; }
float float_key(const sfile_section& s, const char* key) { return s.value(key).fval; }

void read_global_keys(const sfile_section& s) {
  animation_elf = int_key(s, "animation_elf");
  animation_lights = int_key(s, "animation_lights");
  animation_tower_rotate = int_key(s, "animation_tower_rotate");
  monster_create_pause = int_key(s, "monster_create_pause");
  monsters_between_boss = int_key(s, "monsters_between_boss");
  // The starting money goes straight into the player's balance, so each load of the balance resets
  // it.
  player_money = int_key(s, "start_money");
  monsters_max = int_key(s, "monsters_max");
  bonus_wait = int_key(s, "bonus_wait");
  bonus_durations[bonus_tower_up] = int_key(s, "bonus_time_TowerUp");
  bonus_durations[bonus_monster_slow] = int_key(s, "bonus_time_MonsterSlow");
  bonus_durations[bonus_snow_storm] = int_key(s, "bonus_time_SnowStorm");
  bonus_durations[bonus_money_up] = int_key(s, "bonus_time_MoneyUp");
  bonus_durations[bonus_present] = int_key(s, "bonus_time_Present");
  bonus_money = int_key(s, "bonus_money");
  // Setting the timer also starts it from the current game clock, plus the timer's own delay.
  storm_kill_timer.set(int_key(s, "bonus_storm_kill_pause"), false);
  snowman_wait = int_key(s, "snowman_wait");
  snowman_act = int_key(s, "snowman_act");
  bonus_factor = int_key(s, "bonus_factor");
  bonus_factor_c = int_key(s, "bonus_factor_c");
  poisson_damage = int_key(s, "poisson_damage");
  splash_radius = float_key(s, "splash_radius");
  splash_radius_rocket = float_key(s, "splash_radius_rocket");
  monster_create_pause_c = int_key(s, "monster_create_pause_c");
  stprice_progress = float_key(s, "stprice_progress");
  map_presents[0] = int_key(s, "map0_presents");
  map_presents[1] = int_key(s, "map1_presents");
  map_presents[2] = int_key(s, "map2_presents");
  map_presents[3] = int_key(s, "map3_presents");
  map_presents[4] = int_key(s, "map4_presents");
  monster_with_present = int_key(s, "monster_with_present");
}

void read_monster_row(const sfile_section& s, monster_type& row) {
  row.id = int_key(s, "id");
  row.progress = float_key(s, "progress");
  row.life = int_key(s, "life");
  row.moneyprogress = float_key(s, "moneyprogress");
  row.money = int_key(s, "money");
}

// The hit of a tower or the snowman: the keys both kinds of block share.
void read_weapon_row(const sfile_section& s, tower_type& row) {
  row.damage = int_key(s, "damage");
  row.colding = int_key(s, "colding");
  row.poisson = int_key(s, "poisson");
  row.stopped = int_key(s, "stopped");
  row.radius = float_key(s, "radius");
  row.pause = int_key(s, "pause");
}

void read_tower_row(const sfile_section& s, tower_type& row) {
  row.id = int_key(s, "id");
  row.money = int_key(s, "money");
  // The snowman's block goes through the same function, so a key added there is read for both.
  read_weapon_row(s, row);
  row.animation = int_key(s, "animation");
  row.effecttime = int_key(s, "effecttime");
  row.scale = float_key(s, "scale");
  row.shock = int_key(s, "shock");
  // The id comes from the file, not from the row's place in the table; the tower with id 1 also
  // supplies the general tower price.
  if (row.id == 1) tower_price = row.money;
}

void next_block(sfile_section& s, std::FILE* f) {
  s.clear();
  s.read(f);
}

// Returns false when the file is not a balance file: the program must end.
bool read_balance_blocks(int32_t map_number) {
  std::FILE* f = platform::open_file("data\\gameset.s", "rt");
  sfile_section s;
  s.clear();
  s.read(f);  // no file reads as an empty name
  // Only this first block has its name checked. Past this test the file is known to be open, so
  // the fclose at the end needs no null check.
  if (strcasecmp(s.name().c_str(), "gameset") != 0) {
    if (f) std::fclose(f);
    return false;
  }
  read_global_keys(s);
  // read_waves builds its file name from this, so it has to be set before that call.
  current_map = map_number;
  for (int32_t k = 0; k < bonus_kind_count; ++k) {
    // Each entry's kind equals its index, the same index that bonus_durations uses.
    bonuses[k].kind = k;
    bonuses[k].charges = 0;
  }
  // Blocks are matched by position, not by name: the monsters, then the snowman, then the towers.
  // A block added or dropped in the file shifts every later one into the wrong row, so the table
  // sizes and the file must change together.
  for (auto& row : monster_types) {
    next_block(s, f);
    read_monster_row(s, row);
  }
  next_block(s, f);
  read_weapon_row(s, snowman_weapon);
  for (auto& row : tower_types) {
    next_block(s, f);
    read_tower_row(s, row);
  }
  s.clear();
  std::fclose(f);
  return true;
}

void read_waves() {
  wave_index = 0;
  wave_spawned = 0;
  wave_bosses = 0;
  char name[64];
  // Map 3 reads data\maps\map3.wave.
  std::snprintf(name, sizeof name, "data\\maps\\map%d.wave", current_map);
  if (std::FILE* f = platform::open_file(name, "rt")) {
    // The list is cleared only once the file is open; if it cannot be opened, the waves of an
    // earlier load stay and the first of them is dealt below.
    wave_list.clear();
    read_wave_file(f);
    std::fclose(f);
  }
  // Without any wave file read there is no wave to deal: no carriers.
  static const wave none;
  // wave_index was just set to 0, so this is the first wave, and the size test covers an empty
  // list.
  const wave& w = wave_index < static_cast<int32_t>(wave_list.size()) ? wave_list[wave_index] : none;
  deal_present_flags(w);
}

void read_strings_file() {
  if (std::FILE* f = platform::open_file("data\\strings.s", "rt")) {
    read_strings(f);
    std::fclose(f);
  }
}

}  // namespace

void load_gameset(int32_t map_number) {
  grid_origin_x = 1.025f;
  grid_origin_y = -0.73f;
  grid_cell_size = 0.095f;
  // Must come before the map table is read, which replaces it when it has a row for this map.
  elf_home = {25, 10};
  // These two animation values last only if the balance file is refused; otherwise
  // read_global_keys overwrites them.
  animation_lights = 1200;
  animation_elf = 1000;
  monsters_escaped = 0;
  presents_collected = 0;

  if (std::FILE* f = platform::open_file("data\\map.dat", "rt")) {
    read_map_table(f, map_number);
    std::fclose(f);
  }

  if (!read_balance_blocks(map_number)) {
    // Waves and texts are left unread here, but the map table and the defaults above have already
    // been replaced.
    quit_requested = 1;
    return;
  }

  if (wave_mode) read_waves();

  load_template("data\\towerhelp.s", towerhelp_format);
  load_template("data\\towerhelp_short.s", towerhelp_short_format);
  read_strings_file();
}
