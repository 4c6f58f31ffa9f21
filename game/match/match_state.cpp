/*
 * Defines the match variables the header declares; these values hold only until a set-up, the
 * teardown or play overwrites them.
 */
#include "game/match/match_state.h"

#include "game/map/cell_xy.h"

uint8_t wave_mode = 0;
uint8_t campaign_rules = 0;
uint8_t in_game = 0;

elf* the_elf = nullptr;
snowman* the_snowman = nullptr;
// Borrowed from tower_list: end_match deletes the towers through the list and only nulls this
// pointer.
tower* selected_tower = nullptr;
std::vector<enemy*> enemy_list;
std::vector<tower*> tower_list;
std::vector<click*> click_list;

int32_t current_map = 0;
int32_t player_money = 0;
int32_t tower_price = 0;
// The count for survive and a fresh map 4; set_counters gives 6000 on the other maps, 60000 on a
// continue.
int32_t presents_left = 6;
int32_t presents_collected = 0;
int32_t monsters_escaped = 0;
int32_t monsters_created = 0;
int32_t picked_count = 0;
int32_t wave_index = 0;
int32_t wave_spawned = 0;
int32_t wave_bosses = 0;
int32_t wave_carriers = 0;
int32_t clock_hours = 0;
int32_t clock_minutes = 0;
int32_t clock_seconds = 0;

timer spawn_timer;
timer wave_gate{7000, 0, 0, 0};
timer first_raid_hold{first_raid_hold_ms, 0, 0, 0};
timer survive_clock_timer{1000, 0, 0, 0};
timer spark_timer{1000, 0, 0, 0};
timer ddm_timer{0, 0, 0, 0};
timer radius_ring_timer{5000, 0, 0, 1};
timer radius_ring2_timer{10000, 0, 0, 1};

int32_t zzz_effect = 0;

int32_t picked_types[3] = {-1, -1, -1};
int32_t elf_carried_count = 0;
uint8_t bonus_dropped = 0;
int32_t ddm_row = 0;
uint8_t placing_tower = 0;
int32_t damage_multiplier = 1;
float slow_factor = 1.0f;
uint8_t storm_active = 0;
uint8_t campaign_started = 0;

timer lights_timer;
timer present_anim_timers[present_anim_count];

// The header only forward-declares cell_xy; defining the vector needs the complete type, hence the
// cell_xy.h include.
std::vector<cell_xy> marked_cells;
