#include "game/match/match_setup.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/effects.h"
#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/hud.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"

namespace {

std::optional<uint32_t> fixed_seed;

constexpr int32_t last_map = 4;  // the snowman and the six-present pile; survive plays it
constexpr int32_t survive_gate_ms = 70;
constexpr int32_t campaign_gate_ms = 7000;

enum class mode { survive, map, resume };

void set_scene_active(const char* name, int32_t active) {
  if (scene* s = find_scene(name)) s->active = active;
}

// A set-up finds no match running: every caller ends the last one first. One
// that did not would leave the old objects in the new match's lists.
void end_forgotten_match() {
  if (grid || the_elf || the_snowman || !enemy_list.empty() || !tower_list.empty() ||
      !click_list.empty())
    end_match();
}

void set_mode_flags(mode m) {
  wave_mode = m == mode::survive ? 0 : 1;
  campaign_rules = m == mode::survive ? 0 : 1;
  in_game = 1;
}

void load_grid(int32_t map_number) {
  grid = new map_grid;
  grid->load(map_number);
}

void place_elf_and_snowman() {
  the_elf = new elf(grid->cell_centre(elf_home.x, elf_home.y));
  // The first leg starts and ends at home.
  the_elf->path.push_back(elf_home);
  the_snowman = new snowman({1.36f, 0.21f});
}

void start_match_timers() {
  spawn_timer.set(campaign_rules ? monster_create_pause_c : monster_create_pause, false);
  click_list.clear();
  selected_tower = nullptr;
  // A tower taken in hand and not placed goes with its match.
  placing_tower = 0;
  set_scene_active("menu", 0);
  set_scene_active("game", 1);
  radius_ring_timer.set(5000, true);
  radius_ring2_timer.set(10000, true);
  survive_clock_timer.set(1000, false);
  spark_timer.set(1000, false);
}

void set_counters(mode m) {
  clock_hours = clock_minutes = clock_seconds = 0;
  picked_count = 0;
  // A continued campaign keeps a pile of 60000 presents, map 4 included.
  if (m == mode::survive)
    presents_left = 6;
  else if (m == mode::resume)
    presents_left = 60000;
  else
    presents_left = current_map == last_map ? 6 : 6000;
  monsters_created = 0;
}

void start_music() {
  const bool even = std::rand() % 2 == 0;
  stop_sound("happy1.ogg");
  stop_sound("happy0.ogg");
  stop_sound("happy2.ogg");
  play_sound(even ? "happy1.ogg" : "happy2.ogg", music_volume, true);
}

// Everything after the grid and the balance, the same for every mode.
void finish_setup(mode m, std::initializer_list<const char*> also_hidden) {
  // A key let go on the menus or a story page was for them: left pending, an Esc
  // would open the in-game menu in the new match's first frames.
  clear_keys();
  build_match_hud(also_hidden);
  place_elf_and_snowman();
  start_match_timers();
  set_counters(m);
  play_sound("click.ogg", sound_volume, false);
  ddm_timer.set(0, false);
  wave_gate.set(m == mode::survive ? survive_gate_ms : campaign_gate_ms, false);
  first_raid_hold.set(first_raid_hold_ms, false);
}

template <class T>
void delete_all(std::vector<T*>& list) {
  for (T* object : list) delete object;
  list.clear();
}

}  // namespace

void fix_match_seed(uint32_t seed) { fixed_seed = seed; }
void unfix_match_seed() { fixed_seed.reset(); }

void seed_match_random() {
  std::srand(fixed_seed ? *fixed_seed : static_cast<uint32_t>(real_time()));
}

void start_survive_game() {
  end_forgotten_match();
  clear_trash();
  seed_match_random();
  set_mode_flags(mode::survive);
  load_grid(last_map);
  load_gameset(last_map);
  finish_setup(mode::survive, {"hud_waves", "waves", "hud_presents", "presents"});
  campaign_started = 0;
  start_music();
}

void start_map_game(int32_t map_number) {
  end_forgotten_match();
  clear_trash();
  seed_match_random();
  set_mode_flags(mode::map);
  if (map_number == last_map) campaign_rules = 0;
  load_grid(map_number);
  load_gameset(map_number);
  run_hook(screens.save_current_map);
  campaign_started = 1;
  if (current_map == last_map)
    finish_setup(mode::map, {"hud_presents", "presents"});
  else
    finish_setup(mode::map, {});
  if (map_number == 0) show_help("data\\help\\1_intro.s");
  if (map_number == 4) show_help("data\\help\\11_snowman.s");
  stop_all_sounds();
  start_music();
  clock_seconds = 35 + 5 * map_number;
}

void continue_campaign() {
  // The saved map first: a continue that finds none changes nothing, so a new
  // game started next still shows the tutorial.
  const int32_t before = current_map;
  if (!ask_hook(screens.load_current_map)) return;
  if (current_map < 0 || current_map >= campaign_map_count) {
    current_map = before;  // not a map of the campaign: as if none was saved
    return;
  }
  end_forgotten_match();
  clear_trash();
  std::memset(help_seen, 1, sizeof help_seen);
  seed_match_random();
  set_mode_flags(mode::resume);
  if (current_map == last_map) campaign_rules = 0;
  const int32_t map_number = current_map;
  campaign_started = 1;
  load_gameset(map_number);
  load_grid(map_number);
  finish_setup(mode::resume, {});
  start_music();
}

void end_match() {
  clear_sleeps();
  in_game = 0;
  delete grid;
  grid = nullptr;
  if (the_elf) {
    the_elf->clear_jobs();
    delete the_elf;
    the_elf = nullptr;
  }
  delete the_snowman;
  the_snowman = nullptr;
  delete_all(click_list);
  delete_all(enemy_list);  // each takes its world record, path and effects with it
  delete_all(tower_list);
  selected_tower = nullptr;
  set_scene_active("menu", 1);
  set_scene_active("game", 0);
  clock_seconds = clock_minutes = clock_hours = 0;
  picked_count = 0;
  monsters_created = 0;
  presents_left = 6;
  combat_world.entities.clear();
  combat_world.clear_actions();
  clear_effects();
  zzz_effect = 0;  // its effect is gone with the rest
  clear_trash();
  help_pulse = help_pulse_state{};
}
