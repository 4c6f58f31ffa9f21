// The elf, pickups and bonuses in the real window, over the "ingame" HUD on
// map 1 with the shipped balance. Run from assets/.
// At the start three building sites wait near the elf's home and a present and
// one pickup of every bonus kind lie on the ground; each bonus has one charge.
// The elf builds the sites one after the other and upgrades the first; the
// player marks pickups with the left button, the elf fetches them and hands
// them in at home. The HUD's bonus buttons and tower buttons work as in a
// match (clicks, hovers, tooltips). One line per event on stdout:
//   home <x> <y>                 the elf's home, in thousandths of the logical screen
//   pickup <type> <x> <y>        a pickup on the ground
//   site <x> <y>                 a building site
//   button <name> <x> <y>        the centre of a HUD button
//   built <type>                 a tower took its next type
//   marked <type> / fetched <type> / delivered <type>
//   bonus <kind> on|off          a bonus started or ended acting
//   flash <kind>                 an acting bonus flashed its button (the effect
//                                runs under the HUD pictures, which are drawn later)
//   charges <b0> <b1> <b2> <b3>  whenever one changes
//   frames <count>               frames drawn in the last two seconds
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/game_clock.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/game_hooks.h"
#include "game/map/map_grid.h"
#include "game/map/path_finding.h"
#include "game/match/bonus_records.h"
#include "game/match/bonuses.h"
#include "game/match/elf_cycle.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/tooltips.h"
#include "game/match/tower_tooltips.h"
#include "game/match/tutorial.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/pickup.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"
#include "sandbox.h"

namespace {

constexpr int sandbox_map = 1;

int milli(float v) { return static_cast<int>(v * 1000.0f); }

void event(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

using sandbox::centre;

// ---- The elf's job cycle, as a match runs it, watched ----------------------------

void pickup_pass() {
  std::vector<const click*> unmarked;
  for (const click* c : click_list)
    if (!c->picked) unmarked.push_back(c);
  run_pickup_pass(true);
  for (const click* c : click_list)
    if (c->picked && std::find(unmarked.begin(), unmarked.end(), c) != unmarked.end())
      event("marked " + std::to_string(c->type));
}

// What the elf's step finished: a fetch, a tower built, an item handed in (the
// front one of those fetched, the only click the step frees).
void elf_pass() {
  elf& e = *the_elf;
  const bool working = e.working;
  const click* fetching = working && e.has_jobs() ? e.current_job().item : nullptr;
  const int32_t fetched_type = fetching ? fetching->type : 0;
  std::vector<int32_t> types;
  for (const tower* t : tower_list) types.push_back(t->type);
  int32_t first_queued = -1;
  for (const click* c : click_list)
    if (c->is_queued()) {
      first_queued = c->type;
      break;
    }
  const std::size_t items = click_list.size();

  run_elf_pass();

  if (fetching && !e.working) event("fetched " + std::to_string(fetched_type));
  for (std::size_t i = 0; i < types.size(); ++i)
    if (tower_list[i]->type != types[i]) event("built " + std::to_string(tower_list[i]->type));
  if (click_list.size() < items) event("delivered " + std::to_string(first_queued));
}

// ---- The sandbox ---------------------------------------------------------------------

int32_t last_charges[4] = {-1, -1, -1, -1};
uint8_t last_active[5] = {};
bool upgraded = false;

void report_bonuses() {
  bool changed = false;
  for (int k = 0; k < 4; ++k) changed |= bonuses[k].charges != last_charges[k];
  if (changed) {
    char line[64];
    std::snprintf(line, sizeof line, "charges %d %d %d %d", bonuses[0].charges, bonuses[1].charges,
                  bonuses[2].charges, bonuses[3].charges);
    event(line);
    for (int k = 0; k < 4; ++k) last_charges[k] = bonuses[k].charges;
  }
  for (int k = 0; k < 5; ++k) {
    if (bonuses[k].active == last_active[k]) continue;
    last_active[k] = bonuses[k].active;
    event("bonus " + std::to_string(k) + (last_active[k] ? " on" : " off"));
  }
}

// Once the first tower stands it is selected: its upgrade buttons show, and the
// sandbox orders its upgrade along the middle branch.
void tend_towers() {
  if (!selected_tower) return;
  for (int k = 1; k <= 3; ++k) {
    button* b = find_button(("twr" + std::to_string(k)).c_str());
    if (!b->is_visible()) b->fade_in();
    b->texture1 = selected_tower->button_tex[k - 1];
  }
  if (!upgraded && selected_tower->type == 1 && !the_elf->has_jobs()) {
    upgraded = true;
    selected_tower->choose_upgrade(2);
    the_elf->add_job({selected_tower->x, selected_tower->y, selected_tower, nullptr});
  }
}

timer frame_count_timer{2000, 0, 0, 1};
int frames_drawn = 0;

void count_frames() {
  ++frames_drawn;
  if (frame_count_timer.progress() >= 1.0f) {
    event("frames " + std::to_string(frames_drawn));
    frames_drawn = 0;
    // How many storm flakes stand on the map now: a slow frame rate makes few.
    event("flakes " + std::to_string(sleep_list.size()));
  }
}

void update_sandbox() {
  count_frames();

  update_effects();
  grid->clear_marks();
  for (tower* t : tower_list) t->update();
  pickup_pass();
  combat_world.update();
  elf_pass();
  const std::size_t effects_before = live_effects.size();
  update_bonus_slots();
  // The bonus update starts no effect but the flashes.
  if (live_effects.size() > effects_before)
    for (const bonus& b : bonuses)
      if (b.active && b.flash_timer.start == game_clock) event("flash " + std::to_string(b.kind));
  update_sleeps();
  update_trash();
  report_bonuses();
  tend_towers();
}

void draw_sandbox() {
  draw_texture("ground_02", rgba(), 0, 0, 2.0f, 1.5f);
  draw_trash();
  set_draw_colour(rgba());
  std::vector<cgobj*> by_depth(tower_list.begin(), tower_list.end());
  by_depth.insert(by_depth.end(), click_list.begin(), click_list.end());
  by_depth.push_back(the_elf);
  std::sort(by_depth.begin(), by_depth.end(), [](const cgobj* a, const cgobj* b) { return a->y < b->y; });
  for (cgobj* o : by_depth) o->draw(1);
  draw_effects();
  draw_texture("trees_02", rgba(), 0, 0, 2.0f, 1.5f);
  for (click* c : click_list) c->draw(0);  // over the trees, faint
  draw_sleeps();
}

// Free cells near home, none next to another, for the sites and the pickups.
std::vector<cell_xy> free_cells_near(cell_xy from, int want) {
  std::vector<cell_xy> found;
  for (int r = 2; r < 12 && int(found.size()) < want; ++r) {
    for (int dx = -r; dx <= r && int(found.size()) < want; dx += 2) {
      for (int dy : {-r, r}) {
        const cell_xy c{from.x + dx, from.y + dy};
        if (!map_grid::inside(c.x, c.y)) continue;
        const vec2 p = centre(c);
        if (p.x < 0.15f || p.x > 1.5f || p.y < 0.15f || p.y > 1.2f) continue;
        if (!grid->can_build_at(p.x, p.y)) continue;
        if (std::any_of(found.begin(), found.end(),
                        [&](cell_xy f) { return std::abs(f.x - c.x) < 2 && std::abs(f.y - c.y) < 2; }))
          continue;
        found.push_back(c);
        if (int(found.size()) >= want) break;
      }
    }
  }
  return found;
}

void set_up_match() {
  grid = new map_grid;
  grid->load(sandbox_map);
  the_elf = new elf(centre(elf_home));
  the_elf->path.push_back(elf_home);
  event("home " + std::to_string(milli(the_elf->x)) + " " + std::to_string(milli(the_elf->y)));

  const std::vector<cell_xy> cells = free_cells_near(elf_home, 9);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const vec2 p = centre(cells[i]);
    if (i < 3) {
      grid->add_tower_at(p);
      auto* t = new tower(p);
      tower_list.push_back(t);
      the_elf->add_job({t->x, t->y, t, nullptr});
      event("site " + std::to_string(milli(t->x)) + " " + std::to_string(milli(t->y)));
      continue;
    }
    const bool present = i == 3;
    auto* c = new click(p, present);
    if (!present) c->type = static_cast<int32_t>(i) - 4;  // one of each kind
    if (present) c->cell = cells[i];
    c->lifetime.set(600000, false);  // long enough for the test to reach each
    click_list.push_back(c);
    event("pickup " + std::to_string(c->type) + " " + std::to_string(milli(c->x)) + " " +
          std::to_string(milli(c->y)));
  }
  for (bonus& b : bonuses) b.charges = 1;
  bonuses[bonus_present].charges = 0;
  // No tutorial page here: every page counts as seen.
  for (int32_t i = 0; i < help_file_count; ++i) help_seen[i] = 1;
}

// The HUD as a match sets it up: panels hidden, the in-game callbacks installed.
void open_hud() {
  for (const char* n : {"twr1", "twr2", "twr3", "win_continue", "lose_replay", "help_disable", "help_continue",
                        "continue", "replay", "settings", "exita", "back_set", "fullscreen", "bs0", "bs1"})
    find_button(n)->hide_now();
  for (const char* n : {"bonus_help0", "bonus_help1", "bonus_help2", "bonus_help3", "towerhelp", "towerhelp0",
                        "towerhelp_img0", "towerhelp_img1", "towerhelp_img2", "towerhelp_img3", "towerhelp_img4",
                        "towerhelp_img5", "win_bg", "lose_bg", "help_bg", "gamemenu0", "gamemenu_lightsA",
                        "gamemenu_lightsB", "empty_bg", "gamemenuset", "check", "arrow0", "arrow1", "arrow2",
                        "arrow3", "arrow4", "arrow5", "arrow6", "arrow7", "arrow8"})
    find_image(n)->hide_now();
  for (const char* n : {"bonus_text0", "bonus_text1", "bonus_text2", "bonus_text3", "towerhelptext",
                        "towerhelptext0", "help_text"})
    find_label(n)->hide_now();
  find_scroll("scroll0")->hide_now();
  find_scroll("scroll1")->hide_now();

  const element_callback clicks[4] = {on_bonus0_click, on_bonus1_click, on_bonus2_click, on_bonus3_click};
  const element_callback hovers[4] = {on_bonus0_focus, on_bonus1_focus, on_bonus2_focus, on_bonus3_focus};
  const element_callback leaves[4] = {on_bonus0_leave, on_bonus1_leave, on_bonus2_leave, on_bonus3_leave};
  for (int k = 0; k < 4; ++k) {
    button* b = find_button(("bonus" + std::to_string(k)).c_str());
    b->on_click = clicks[k];
    b->on_hover = hovers[k];
    b->on_leave = leaves[k];
  }
  button* build = find_button("tower");
  build->on_hover = on_tower_build_focus;
  build->on_leave = on_tower_build_leave;
  const element_callback upgrades[3] = {on_upgrade1_focus, on_upgrade2_focus, on_upgrade3_focus};
  for (int k = 1; k <= 3; ++k) {
    button* b = find_button(("twr" + std::to_string(k)).c_str());
    b->on_hover = upgrades[k - 1];
    b->on_leave = hide_tower_upgrade_help;
  }
  for (const char* n : {"bonus0", "bonus1", "bonus2", "bonus3", "tower", "twr1", "twr2", "twr3"}) {
    const button* b = find_button(n);
    event(std::string("button ") + n + " " + std::to_string(milli(b->x + b->width / 2)) + " " +
          std::to_string(milli(b->y + b->height / 2)));
  }
}

void load_pictures() {
  load_textures("ground_02, trees_02, spark, present_anim", "tex\\map\\");
  load_textures(
      "hand, arrow, ingamelights_a, ingamelights_b, ingamelights_a1, ingamelights_b1, big, button_select, dot, "
      "towerhelp, bonus_help, hud_a, hud_b, hud_c, hud_d, hud_e, hud_f, bonus_active, dialog, hour, minuts, "
      "hud_presents, hud_waves, menu_up, menu_mark, menu_down",
      "tex\\hud\\");
  std::string buttons = "button_t_11, button_t_12, button_t_13";
  for (int32_t a = 1; a <= 3; ++a)
    for (int32_t b = 1; b <= 3; ++b) {
      buttons += ", button_t_1" + std::to_string(a * 10 + b);
      buttons += ", button_t_1" + std::to_string(a * 100 + b * 10);
    }
  load_textures(buttons.c_str(), "tex\\hud\\");
  load_textures("redfont, bluefont1, textfont", "tex\\");
  load_textures("tower_st, shadow, 1_0, 1_1, 1_2, 1_3", "tex\\towers\\");
  load_textures("elf, enemy_sh, sled_elf", "tex\\enemy\\");
  load_textures(
      "bonus0, bonus1, bonus2, bonus3, bonus4, bonus0a, bonus1a, bonus2a, bonus3a, bonus4a, bonus0anim, "
      "bonus1anim, bonus2anim, bonus3anim, bonus4anim, is_ok",
      "tex\\bonus\\");
  load_textures(
      "stroika01, stroika02, stroika03, stroika1, stroika21, stroika22, stroika31, stroika32, stroika33, "
      "power_up0, snow, snow_03, star02, bpart0, z",
      "tex\\sprite\\");
}

}  // namespace

int main() {
  install_ui_hooks();
  install_game_hooks();
  create_window();
  create_device();
  init_gui_lists();
  load_pictures();
  register_datafiles("redfont, bluefont, textfont, ingame", "data\\");
  add_font("f0", "redfont");
  add_font("f1", "bluefont");
  add_font("f2", "textfont");
  load_effects();
  load_gameset(sandbox_map);
  register_scene("game", update_sandbox, draw_sandbox);
  load_screen_layout("ingame");
  open_hud();
  set_up_match();
  message_loop();

  end_match();
  app_shutdown();
  return 0;
}
