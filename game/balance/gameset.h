#pragma once
// The match balance read from the data files by load_gameset: map tables, the
// global values of "data\gameset.s" and its monster, snowman and tower rows.
#include <cstdint>
#include <cstdio>

#include "game/map/cell_xy.h"

constexpr int32_t max_maps = 32;
constexpr int32_t monster_type_count = 4;  // three kinds, then the boss
constexpr int32_t tower_type_count = 22;
constexpr int32_t bonus_kind_count = 5;
constexpr int32_t campaign_map_count = 5;

struct monster_type {
  int32_t id = 0;
  float progress = 0.0f;
  int32_t life = 0;
  float moneyprogress = 0.0f;
  int32_t money = 0;
};

struct tower_type {
  int32_t id = 0;
  int32_t damage = 0;
  float radius = 0.0f;
  int32_t pause = 0;
  int32_t animation = 0;
  int32_t effecttime = 0;
  int32_t money = 0;
  int32_t colding = 0;
  int32_t poisson = 0;
  int32_t stopped = 0;
  float scale = 0.0f;
  int32_t shock = 0;
};

// "data\map.dat"
extern int32_t map_count;
extern cell_xy exit_cells[max_maps];
extern cell_xy pile_cells[max_maps];
extern cell_xy elf_home;

// Geometry copied into every grid; fixed, not read from a file.
extern float grid_origin_x;
extern float grid_origin_y;
extern float grid_cell_size;

// The "gameset" block.
extern int32_t animation_elf;
extern int32_t animation_lights;
extern int32_t animation_tower_rotate;
extern int32_t monster_create_pause;
extern int32_t monsters_between_boss;
extern int32_t monsters_max;
extern int32_t bonus_wait;
extern int32_t bonus_durations[bonus_kind_count];
extern int32_t bonus_money;
extern int32_t snowman_wait;
extern int32_t snowman_act;
extern int32_t bonus_factor;
extern int32_t bonus_factor_c;
extern int32_t poisson_damage;
extern float splash_radius;
extern float splash_radius_rocket;
extern int32_t monster_create_pause_c;
extern float stprice_progress;
extern int32_t map_presents[campaign_map_count];
extern int32_t monster_with_present;

// The rows of the other blocks.
extern monster_type monster_types[monster_type_count];
extern tower_type snowman_weapon;  // damage, radius, pause, colding, poisson, stopped
extern tower_type tower_types[tower_type_count];

// Reads all balance files for map `map_number`. Besides the balance it starts
// some of the match state afresh (game/match/match_state.h): the escaped and
// collected counters, the money, the tower price (the money of the tower row with
// id 1), the map number and the bonuses' kinds and charges; with `wave_mode` set
// it reads the map's waves and resets the wave progress. A "data\gameset.s" that cannot
// be opened or does not begin with the block "gameset" sets quit_requested and
// ends the load there.
void load_gameset(int32_t map_number);

// "data\map.dat" from an open file: at most max_maps lines; the line of
// `map_number` also gives elf_home.
void read_map_table(std::FILE* file, int32_t map_number);
