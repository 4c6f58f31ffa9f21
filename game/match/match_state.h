#pragma once
// The state of the match in progress, in one place. Every game module reads and
// writes these; the set-ups and the teardown give them their values.
//
// Two groups: what every set-up (or load_gameset, which each set-up runs) gives
// a fresh value, and what deliberately carries over from one match to the next
// until a rule of its own resets it.
//
// Also match state, kept beside the code that needs it at a lower level: `grid`
// (game/map/map_grid.h, searched by the path finder), `combat_world`
// (game/combat/world.h), the bonus records (game/match/bonus_records.h) and the
// decoration lists.
#include <cstdint>
#include <vector>

#include "engine/timer.h"

struct enemy;
struct tower;
struct elf;
struct snowman;
struct click;

// ---- Reset by every set-up ----------------------------------------------------

// Mode flags.
extern uint8_t wave_mode;       // the match plays the waves of a wave file (campaign)
extern uint8_t campaign_rules;  // campaign balance keys; monsters spawn at the pile
extern uint8_t in_game;         // a match exists: losing focus pauses the clock only then

// Objects of the match, owned here: one delete each at the teardown.
extern elf* the_elf;
extern snowman* the_snowman;
extern tower* selected_tower;  // null when none
extern std::vector<enemy*> enemy_list;
extern std::vector<tower*> tower_list;
extern std::vector<click*> click_list;

// Counters.
extern int32_t current_map;  // 0 to 4
extern int32_t player_money;
extern int32_t tower_price;  // price of the next new tower
extern int32_t presents_left;
extern int32_t presents_collected;
extern int32_t monsters_escaped;
extern int32_t monsters_created;
extern int32_t picked_count;  // items marked and not yet delivered
extern int32_t wave_index;    // wave progress, only with waves
extern int32_t wave_spawned;
extern int32_t wave_bosses;
extern int32_t wave_carriers;  // monsters of this wave sent to the pile; only counted
extern int32_t clock_hours;  // the HUD clock; counts up in survive
extern int32_t clock_minutes;
extern int32_t clock_seconds;

// A tower is in hand: the next left click on the map places it.
extern uint8_t placing_tower;

// Timers.
extern timer spawn_timer;
// Spawning waits until this is due (progress above 0.999). The set-ups arm it,
// and so do closing a tutorial page and switching the tutorial off.
extern timer wave_gate;
// Where the monsters come out at the pile (campaign rules) no monster comes
// before this is due, whatever the gate: the player gets the first seconds of
// the map to read the counters and put down towers. Armed by the set-ups.
extern timer first_raid_hold;
constexpr int32_t first_raid_hold_ms = 20000;
extern timer survive_clock_timer;
extern timer spark_timer;
extern timer ddm_timer;
extern timer radius_ring_timer;
extern timer radius_ring2_timer;

extern int32_t zzz_effect;  // the snowman's sleep effect, 0 when none

// ---- Carried over from match to match ---------------------------------------

extern int32_t picked_types[3];  // kinds of the marked items in marking order; -1 empty
extern int32_t elf_carried_count;
extern uint8_t bonus_dropped;
// The figure at the pile on map 4: row 1 plays after a theft, row 0 after a kill.
extern int32_t ddm_row;
extern int32_t damage_multiplier;  // 1, or 2 while TowerUp acts
extern float slow_factor;          // 1.0, or 2.0 while MonsterSlow acts
extern uint8_t storm_active;
// A campaign match has really started for the current profile (a continue that
// finds no saved map does not count). Cleared by the survive set-up and by every
// change of the current profile; the main menu writes the campaign progress only
// while it is set, so a profile chosen after the match never receives it.
extern uint8_t campaign_started;

// ---- Armed once, at the end of the boot loading -----------------------------

// The blinking of the light images of the menus and the in-game display.
extern timer lights_timer;
// The six presents of the pile, each 640 ms, staggered by their delays.
constexpr int present_anim_count = 6;
extern timer present_anim_timers[present_anim_count];

// ---- The dormant map-cell editor -------------------------------------------

struct cell_xy;
extern std::vector<cell_xy> marked_cells;
