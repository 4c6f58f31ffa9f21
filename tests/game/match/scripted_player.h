#pragma once
// A player for scenario tests: it plays a match on the headless driver as a new
// player would, through clicks on the HUD and on the map only. It reads the
// screen's state to decide (where the buttons are, what lies on the map, the
// money shown), and follows a simple fixed plan: tower sites along the road the
// thieves take from the pile to the exit, chosen once at the start, bought as
// the money allows, then upgraded in a fixed order. It closes every tutorial
// page it can, picks up every present and bonus, spends bonuses when the map
// is crowded and wakes the snowman when raiders are near him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/match_driver.h"
#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/map/map_grid.h"
#include "game/match/bonus_records.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace testing_support {

// What the screens' end dialogs do, as far as the game sees it: the dialog's
// picture comes up and the game pauses. Counted, with the survive time kept.
struct end_dialogs {
  static inline int wins = 0, losses = 0, survive_ends = 0;
  static inline int32_t survive_seconds = -1;

  static void install() {
    wins = losses = survive_ends = 0;
    survive_seconds = -1;
    screens.show_win_dialog = [] {
      ++wins;
      if (!find_image("win_bg")->is_visible()) find_image("win_bg")->fade_in();
      pause_clock();
    };
    screens.show_lose_dialog = [] {
      ++losses;
      if (!find_image("lose_bg")->is_visible()) find_image("lose_bg")->fade_in();
      pause_clock();
    };
    screens.show_survive_game_over = [] {
      ++survive_ends;
      find_image("lose_bg")->fade_in();
      survive_seconds = clock_hours * 3600 + clock_minutes * 60 + clock_seconds;
      pause_clock();
    };
  }
};

// A test on our real content with the seed the scripted player's matches use,
// the match scenes registered and the end dialogs counted.
template <class Test>
struct on_our_content : Test {
  match_driver d{match_driver::options{.seed = 20261219u}};
  void SetUp() override {
    d.register_match_scenes();
    end_dialogs::install();
  }
};

class scripted_player {
 public:
  struct plan {
    int32_t towers = 3;            // sites bought in this order
    std::vector<int32_t> upgrades;  // branch of each upgrade, bought tower by tower
    int32_t upgrade_rounds = 0;     // how many passes over the towers
    std::vector<cell_xy> sites;     // the sites in the order bought; empty: the player's own choice
  };

  scripted_player(match_driver& d, plan p) : d_(d), plan_(std::move(p)), sites_(plan_.sites) { bonuses_used = 0; }

  // Bonuses spent in the last match played; with the charges still held, the
  // bonuses the elf brought home (a charge is only had by collecting one).
  static inline int32_t bonuses_used = 0;
  static int32_t bonuses_collected() {
    int32_t n = bonuses_used;
    for (int k = 0; k < 4; ++k) n += bonuses[k].charges;
    return n;
  }

  bool won() const { return find_image("win_bg")->is_visible(); }
  bool lost() const { return find_image("lose_bg")->is_visible(); }
  bool ended() const { return won() || lost(); }

  // Plays until the match ends or `game_ms` of game time have passed (the
  // real-time cap keeps a paused match from running forever).
  void play(int64_t game_ms) {
    const int32_t start = game_clock;
    if (sites_.empty()) choose_sites();
    for (int64_t real = 0; real < game_ms * 3 && !ended(); real += step_ms) {
      if (static_cast<int64_t>(clock_diff(game_clock, start)) >= game_ms) break;
      decide();
      d_.run_for(step_ms);
    }
  }

  // Only the pages' own buttons: the player watches and does nothing else.
  void idle(int64_t game_ms) {
    const int32_t start = game_clock;
    for (int64_t real = 0; real < game_ms * 3 && !ended(); real += step_ms) {
      if (static_cast<int64_t>(clock_diff(game_clock, start)) >= game_ms) break;
      close_page();
      d_.run_for(step_ms);
    }
  }

  const std::vector<cell_xy>& sites() const { return sites_; }

 private:
  static constexpr uint32_t step_ms = 100;

  static vec2 centre_of(const element& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }

  void click_button(const char* name) {
    button* b = find_button(name);
    const vec2 c = centre_of(*b);
    d_.click(c.x, c.y);
  }
  // Shown and done fading: the elements fade on real time, and a button takes
  // clicks only then.
  static bool ready(const char* name) {
    button* b = find_button(name);
    if (!b->is_visible() || !b->active || !b->is_enabled()) return false;
    return b->anim.start == -1 || clock_diff(real_time(), b->anim.start) >= b->anim.duration;
  }

  bool close_page() {
    if (!find_image("help_bg")->is_visible() || !ready("help_continue")) return false;
    click_button("help_continue");
    return true;
  }

  void decide() {
    if (close_page()) return;
    if (pick_items()) return;
    if (wake_snowman()) return;
    if (use_bonus()) return;
    if (build()) return;
    if (upgrade()) return;
    aim_at_thief();
  }

  // Presents first, then bonuses, the player's three hands allowing.
  bool pick_items() {
    if (picked_count >= 3 || placing_tower) return false;
    for (int pass = 0; pass < 2; ++pass)
      for (const click* c : click_list) {
        if (c->picked || c->hidden || (pass == 0) != (c->present != 0)) continue;
        d_.click(c->x, c->y + 0.01f);
        return true;
      }
    return false;
  }

  bool wake_snowman() {
    if (current_map != 4 || !the_snowman || placing_tower || zzz_effect == 0) return false;
    if (monsters_near({the_snowman->x, the_snowman->y}, snowman_weapon.radius * 0.8f) == 0) return false;
    d_.click(the_snowman->x, the_snowman->y - 0.03f);
    return true;
  }

  // A crowded map gets the strongest help at hand.
  bool use_bonus() {
    if (enemy_list.size() < 6 || placing_tower) return false;
    for (int k : {2, 0, 1, 3}) {
      char name[16];
      std::snprintf(name, sizeof name, "bonus%d", k);
      if (bonuses[k].charges > 0 && !bonuses[k].active && ready(name)) {
        const int32_t before = bonuses[k].charges;
        click_button(name);
        if (bonuses[k].charges < before) ++bonuses_used;
        return true;
      }
    }
    return false;
  }

  bool build() {
    if (built_ >= static_cast<std::size_t>(plan_.towers) || built_ >= sites_.size()) return false;
    if (!placing_tower) {
      if (player_money < tower_price || !ready("tower")) return false;
      click_button("tower");
      if (!placing_tower) return true;
    }
    const cell_xy site = sites_[built_];
    const vec2 at = grid->cell_centre(site.x, site.y);
    if (!grid->can_build_at(at.x, at.y)) {
      // Somebody stands there: put the tower down and try again later.
      d_.right_click(0.5f, 0.5f);
      return true;
    }
    const std::size_t before = tower_list.size();
    d_.click(at.x, at.y);
    if (tower_list.size() > before) ++built_;
    return true;
  }

  bool upgrade() {
    // Upgrades come once the towers stand, or once the map has no site left for them.
    const std::size_t towers = std::min(static_cast<std::size_t>(plan_.towers), sites_.size());
    if (plan_.upgrades.empty() || built_ < towers) return false;
    const std::size_t rounds = static_cast<std::size_t>(plan_.upgrade_rounds);
    if (upgrade_step_ >= rounds * tower_list.size()) return false;
    tower* t = tower_list[upgrade_step_ % tower_list.size()];
    const int32_t k = plan_.upgrades[std::min(upgrade_step_ / tower_list.size(), plan_.upgrades.size() - 1)];
    if (t->type != t->next_type) return false;  // the elf is still at it
    const int32_t price = upgrade_price(t->type, k);
    if (price == no_tower_price) {
      ++upgrade_step_;
      return true;
    }
    if (player_money < price) return false;
    if (selected_tower != t) {
      d_.click(t->x, t->y - 0.03f);
      return true;
    }
    char name[8];
    std::snprintf(name, sizeof name, "twr%d", k);
    if (!ready(name)) return false;
    const int32_t type_before = t->next_type;
    click_button(name);
    if (t->next_type != type_before) ++upgrade_step_;
    d_.right_click(0.5f, 0.5f);
    return true;
  }

  // The first thief carrying a present becomes the towers' target.
  void aim_at_thief() {
    if (placing_tower || tower_list.empty()) return;
    for (const enemy* e : enemy_list)
      if (e->carrying && !e->marked && e->is_mouse_over() == false) {
        d_.click(e->x, e->hitbox[1] + (e->hitbox[4] - e->hitbox[1]) / 2);
        return;
      }
  }

  static int monsters_near(vec2 p, float radius) {
    int n = 0;
    for (const enemy* e : enemy_list) {
      const float dx = e->x - p.x, dy = e->y - p.y;
      if (std::sqrt(dx * dx + 1.5129f * dy * dy) < radius) ++n;
    }
    return n;
  }

  // The road from the pile to the exit, by a breadth-first walk over the ground.
  std::vector<cell_xy> road() const {
    const cell_xy from = pile_cells[current_map], to = exit_cells[current_map];
    std::vector<int> prev(grid_size * grid_size, -1);
    std::deque<cell_xy> queue{from};
    prev[from.x * grid_size + from.y] = from.x * grid_size + from.y;
    while (!queue.empty()) {
      const cell_xy c = queue.front();
      queue.pop_front();
      if (c == to) break;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const cell_xy n{c.x + dx, c.y + dy};
          if (!map_grid::inside(n.x, n.y) || !(grid->cells[n.x][n.y].flags() & cell_walkable)) continue;
          if (prev[n.x * grid_size + n.y] >= 0) continue;
          prev[n.x * grid_size + n.y] = c.x * grid_size + c.y;
          queue.push_back(n);
        }
    }
    std::vector<cell_xy> cells;
    int at = to.x * grid_size + to.y;
    if (prev[at] < 0) return cells;
    while (true) {
      cells.push_back({at / grid_size, at % grid_size});
      if (prev[at] == at) break;
      at = prev[at];
    }
    std::reverse(cells.begin(), cells.end());  // from the pile
    return cells;
  }

  static bool under_a_button(vec2 p) {
    for (const element* e : element_list)
      if (e->kind == kind_button && p.x >= e->x - 0.03f && p.x <= e->x + e->width + 0.03f &&
          p.y >= e->y - 0.03f && p.y <= e->y + e->height + 0.03f)
        return true;
    return false;
  }

  // Greedy: each site covers the most road not yet covered, nearer the pile
  // counting more, at least three cells from the pile, the exit, home and the
  // sites before it.
  void choose_sites() {
    const std::vector<cell_xy> way = road();
    std::vector<float> weight(way.size());
    for (std::size_t i = 0; i < way.size(); ++i)
      weight[i] = 1.0f + static_cast<float>(way.size() - i) / static_cast<float>(way.size());
    const float reach = tower_types[0].radius * 0.85f;
    std::vector<cell_xy> avoid{pile_cells[current_map], exit_cells[current_map], elf_home};
    for (int n = 0; n < 12; ++n) {
      float best = 0;
      cell_xy best_cell{-1, -1};
      for (int x = 1; x < grid_size - 1; ++x)
        for (int y = 1; y < grid_size - 1; ++y) {
          const vec2 p = grid->cell_centre(x, y);
          if (!grid->can_build_at(p.x, p.y) || under_a_button(p)) continue;
          if (p.x < 0.05f || p.x > 1.95f || p.y < 0.2f || p.y > 1.4f) continue;
          bool too_close = false;
          for (const cell_xy a : avoid) too_close |= std::abs(a.x - x) < 3 && std::abs(a.y - y) < 3;
          if (too_close) continue;
          float score = 0;
          for (std::size_t i = 0; i < way.size(); ++i) {
            const vec2 q = grid->cell_centre(way[i].x, way[i].y);
            const float dx = q.x - p.x, dy = q.y - p.y;
            if (std::sqrt(dx * dx + 1.5129f * dy * dy) < reach) score += weight[i];
          }
          if (score > best) {
            best = score;
            best_cell = {x, y};
          }
        }
      if (best_cell.x < 0) break;
      sites_.push_back(best_cell);
      avoid.push_back(best_cell);
      const vec2 p = grid->cell_centre(best_cell.x, best_cell.y);
      for (std::size_t i = 0; i < way.size(); ++i) {
        const vec2 q = grid->cell_centre(way[i].x, way[i].y);
        const float dx = q.x - p.x, dy = q.y - p.y;
        if (std::sqrt(dx * dx + 1.5129f * dy * dy) < reach) weight[i] *= 0.4f;
      }
    }
  }

  match_driver& d_;
  plan plan_;
  std::vector<cell_xy> sites_;
  std::size_t built_ = 0;
  std::size_t upgrade_step_ = 0;
};

}  // namespace testing_support
