// The match picture on the null device, with our real pictures loaded so that
// every recorded quad names its texture: the layers in their order, the depth
// order of the map objects, the elf at home, the pile, the ghost tower, and what
// the draw sets on the HUD (counters, bonus pictures, upgrade buttons).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "common/match_driver.h"
#include "engine/effects.h"
#include "engine/game_clock.h"
#include "game/balance/gameset.h"
#include "game/balance/wave_list.h"
#include "game/combat/shots.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/bonus_records.h"
#include "game/match/game_scene.h"
#include "game/match/game_scene_draw.h"
#include "game/match/hud.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"
#include "ui/widgets.h"

namespace {

using testing_support::match_driver;

struct quad {
  std::string texture;
  uint32_t colour;
  float x, y;  // first corner
};

match_driver::options with_pictures() {
  match_driver::options o;
  o.pictures = true;
  return o;
}

class GameSceneDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    d.register_match_scenes();
    ASSERT_TRUE(load_effects());
  }

  // A campaign map without its tutorial page, which would pause the clock.
  void start_on(int32_t map) {
    d.frame();  // the game clock takes up the driver's time before the set-up arms its timers
    static int32_t wanted;
    wanted = map;
    screens.load_current_map = [] {
      current_map = wanted;
      return true;
    };
    if (map == 4)
      start_survive_game();
    else
      continue_campaign();
  }

  // Only what draw_game_scene itself draws, by texture name.
  std::vector<quad> draw_once() {
    std::map<platform::texture_id, std::string> names;
    for (const auto& [name, tex] : texture_registry) names[tex.handle] = name;
    d.device().forget();
    draw_game_scene();
    std::vector<quad> out;
    for (const auto& c : d.device().draws())
      out.push_back({names.count(c.texture) ? names[c.texture] : "", c.v[0].colour, c.v[0].x, c.v[0].y});
    return out;
  }

  static std::vector<std::string> textures(const std::vector<quad>& q) {
    std::vector<std::string> out;
    for (const quad& x : q) out.push_back(x.texture);
    return out;
  }
  static int count(const std::vector<quad>& q, const std::string& name) {
    int n = 0;
    for (const quad& x : q) n += x.texture == name;
    return n;
  }
  static int first(const std::vector<quad>& q, const std::string& name) {
    for (size_t i = 0; i < q.size(); ++i)
      if (q[i].texture == name) return static_cast<int>(i);
    return -1;
  }
  static std::optional<quad> last(const std::vector<quad>& q, const std::string& name) {
    for (size_t i = q.size(); i-- > 0;)
      if (q[i].texture == name) return q[i];
    return std::nullopt;
  }

  // Each name is found after the one before it.
  static void expect_in_order(const std::vector<quad>& q, const std::vector<std::string>& names) {
    size_t from = 0;
    for (const std::string& name : names) {
      size_t i = from;
      while (i < q.size() && q[i].texture != name) ++i;
      ASSERT_LT(i, q.size()) << name << " is not drawn after the layers before it";
      from = i + 1;
    }
  }

  static enemy* add_monster(vec2 at, int32_t kind) {
    auto* e = new enemy(at, false);
    e->kind = kind;
    enemy_list.push_back(e);
    return e;
  }
  static tower* add_tower(cell_xy c, int32_t type) {
    auto* t = new tower(grid->cell_centre(c.x, c.y));
    t->next_type = type;
    t->set_type();
    tower_list.push_back(t);
    return t;
  }

  match_driver d{with_pictures()};
};

TEST_F(GameSceneDraw, Map4LayersFromBackToFront) {
  start_on(4);
  add_trash(new spark({0.5f, 0.5f}, 1000));
  selected_tower = add_tower({20, 20}, 11);
  add_monster(grid->cell_centre(18, 18), 1);
  click_list.push_back(new click(grid->cell_centre(22, 22), false));
  combat_world.add_action(new BulletLight<MyEntity>({1.0f, 1.0f}, {1.2f, 1.1f}, hitdata{}, hitdata{}, 300, 1.0f));
  placing_tower = 1;
  start_effect("death", {1.0f, 0.8f}, true);
  game_clock += 50;
  update_effects();
  add_sleep(new CSleep({0.3f, 0.3f}));
  const std::string pickup = "bonus" + std::to_string(click_list.back()->type) + "anim";

  const auto q = draw_once();
  expect_in_order(q, {"ingamef_back", "spark", "tower_radius", "tower_radius2", "ingamef1", "ingamef3", "ingamef4",
                      "ingamef6", "ingamef7", "ddm", "ingamef2", "present_anim", "snowman", "char1", "1_1",
                      pickup, "lighting1", "tower_radius", "tower_radius2", "tower_st", "1_0", "death", "ingamef0",
                      "ingamef5", pickup, "snow_03"});
  EXPECT_EQ(count(q, "present_anim"), 6);
  EXPECT_EQ(count(q, pickup), 2) << "once among the objects, once over the foreground";
  EXPECT_EQ(count(q, "sanki"), 0) << "no sleigh on map 4";
  EXPECT_EQ(q.front().texture, "ingamef_back");
  EXPECT_EQ(q.front().colour, hud_tint.argb());
  EXPECT_EQ(count(q, "elf"), 0) << "the elf stands at home";
}

TEST_F(GameSceneDraw, OtherMapsHaveTheirGroundSleighAndTrees) {
  for (int32_t map : {0, 1, 3}) {
    SCOPED_TRACE(map);
    end_match();
    start_on(map);
    const std::string n = std::to_string(map + 1);
    const auto q = draw_once();
    expect_in_order(q, {"ground_0" + n, "sanki", "oleni", "trees_0" + n});
    EXPECT_EQ(first(q, "ground_0" + n), 0);
    EXPECT_EQ(q.back().texture, "trees_0" + n) << "nothing over the trees here";
    for (const char* absent : {"ingamef_back", "ddm", "present_anim", "snowman", "ingamef0"})
      EXPECT_EQ(count(q, absent), 0) << absent;
  }
}

// Lower on the screen is nearer: drawn later, whatever kind of object it is.
TEST_F(GameSceneDraw, MapObjectsAreDrawnByDepth) {
  start_on(1);
  tower* t = add_tower({20, 20}, 11);
  add_monster({t->x + 0.2f, t->y - 0.05f}, 1);  // above it
  add_monster({t->x - 0.2f, t->y + 0.05f}, 2);  // below it
  add_monster({t->x + 0.4f, t->y - 0.30f}, 0);  // highest, listed last
  const auto q = draw_once();
  EXPECT_LT(first(q, "char0"), first(q, "char1"));
  EXPECT_LT(first(q, "char1"), first(q, "1_1"));
  EXPECT_LT(first(q, "1_1"), first(q, "char2"));
}

TEST_F(GameSceneDraw, TheElfIsDrawnOnlyAwayFromHome) {
  start_on(2);
  EXPECT_EQ(count(draw_once(), "elf"), 0);
  the_elf->set_position(grid->cell_centre(elf_home.x + 1, elf_home.y));
  EXPECT_GT(count(draw_once(), "elf"), 0);
}

TEST_F(GameSceneDraw, ThePileShowsAPresentForEachLeftUpToSix) {
  start_on(4);
  for (auto [left, shown] : {std::pair{0, 0}, {1, 1}, {5, 5}, {6, 6}, {60000, 6}, {-3, 0}}) {
    presents_left = left;
    EXPECT_EQ(count(draw_once(), "present_anim"), shown) << left;
  }
}

// Each present loops its own animation; the stagger of the first run holds.
TEST_F(GameSceneDraw, PilePresentsRestartWhenTheirRunEnds) {
  start_on(4);
  for (int i = 0; i < present_anim_count; ++i) {
    present_anim_timers[i] = {640, game_clock, i * 100, 0};
  }
  game_clock += 640;
  draw_once();
  EXPECT_EQ(present_anim_timers[0].start, game_clock) << "restarted with its delay";
  EXPECT_EQ(present_anim_timers[3].start, game_clock + 300);
  for (const timer& t : present_anim_timers) EXPECT_EQ(t.delay, 0);
}

// Over a refused cell the ghost takes the refused tint and both its rings turn
// a strong red; where a tower may stand they keep their own colour (drawn
// white). A selected tower's rings stay white beside a red ghost.
TEST_F(GameSceneDraw, TheGhostTowerTurnsRedWhereBuildingIsRefused) {
  start_on(1);
  // A cell of open ground with room around it.
  cell_xy open{-1, -1};
  for (int32_t i = 0; i < ground_cell_count && open.x < 0; ++i) {
    const cell_xy c = ground_cells[i];
    const vec2 p = grid->cell_centre(c.x, c.y);
    if (grid->can_build_at(p.x, p.y) && c.x > 2 && c.y > 2 && (c.x != elf_home.x || c.y != elf_home.y)) open = c;
  }
  ASSERT_GE(open.x, 0);
  placing_tower = 1;
  const vec2 p = grid->cell_centre(open.x, open.y);
  struct drawn_ghost {
    uint32_t site, small_ring, range_ring;
  };
  const auto ghost = [&] {
    d.point(p.x, p.y);
    d.frame();
    const std::vector<quad> q = draw_once();
    const auto colour = [&](const char* name) {
      const auto found = last(q, name);
      return found ? found->colour : 0u;
    };
    return drawn_ghost{colour("tower_st"), colour("tower_radius"), colour("tower_radius2")};
  };
  const uint32_t white = rgba(255, 255, 255, 255).argb();
  const uint32_t red = rgba(255, 50, 50, 255).argb();
  drawn_ghost allowed = ghost();
  EXPECT_EQ(allowed.site, rgba(200, 200, 210, 100).argb());
  EXPECT_EQ(allowed.small_ring, white);
  EXPECT_EQ(allowed.range_ring, white);

  const vec2 next = grid->cell_centre(open.x + 1, open.y);
  grid->add_tower_at(next);
  drawn_ghost refused = ghost();
  EXPECT_EQ(refused.site, rgba(255, 150, 160, 100).argb()) << "next to a tower";
  EXPECT_EQ(refused.small_ring, red);
  EXPECT_EQ(refused.range_ring, red);
  placing_tower = 0;
  EXPECT_FALSE(last(draw_once(), "tower_st").has_value());

  placing_tower = 1;
  selected_tower = add_tower({open.x + 1, open.y}, 1);
  ghost();  // the red of this frame's ghost is the colour the next frame starts with
  const std::vector<quad> q = draw_once();
  const int selected_ring = first(q, "tower_radius");
  ASSERT_GE(selected_ring, 0);
  EXPECT_EQ(q[static_cast<size_t>(selected_ring)].colour, white) << "the selected tower's ring";
  EXPECT_EQ(last(q, "tower_radius")->colour, red) << "the ghost's ring, drawn after it";
}

TEST_F(GameSceneDraw, CountersStopAtTheirTotals) {
  start_on(1);
  const int32_t waves = static_cast<int32_t>(wave_list.size());
  ASSERT_GT(waves, 0);
  struct row {
    int32_t wave, collected, money;
    std::string waves_text, presents_text, money_text;
  };
  const int32_t needed = map_presents[1];
  for (const row& r : {row{0, 0, 350, "1/" + std::to_string(waves), "0/" + std::to_string(needed), "350"},
                       row{waves - 1, needed, 0, std::to_string(waves) + "/" + std::to_string(waves),
                           std::to_string(needed) + "/" + std::to_string(needed), "0"},
                       row{waves + 3, needed + 2, -20, std::to_string(waves) + "/" + std::to_string(waves),
                           std::to_string(needed) + "/" + std::to_string(needed), "-20"}}) {
    wave_index = r.wave;
    presents_collected = r.collected;
    player_money = r.money;
    draw_once();
    EXPECT_EQ(find_label("waves")->text, r.waves_text);
    EXPECT_EQ(find_label("presents")->text, r.presents_text);
    EXPECT_EQ(find_label("money")->text, r.money_text);
  }
  // Survive plays no waves, whatever the last campaign left in the list.
  end_match();
  start_on(4);
  draw_once();
  EXPECT_EQ(find_label("waves")->text, "0/0");
}

TEST_F(GameSceneDraw, ABonusWithoutAChargeShowsItsPaleButton) {
  start_on(2);
  for (int k = 0; k < 4; ++k) bonuses[k].charges = k % 2;
  bonuses[3].charges = 7;
  draw_once();
  EXPECT_EQ(find_button("bonus0")->texture1, "bonus0a");
  EXPECT_EQ(find_button("bonus1")->texture1, "bonus1");
  EXPECT_EQ(find_button("bonus2")->texture1, "bonus2a");
  EXPECT_EQ(find_button("bonus3")->texture1, "bonus3");
}

TEST_F(GameSceneDraw, TheClockHandsFollowTheMatchClock) {
  start_on(4);
  clock_seconds = 15;
  clock_minutes = 2;
  draw_once();
  EXPECT_FLOAT_EQ(find_image("minuts")->angle, -90.0f);
  EXPECT_FLOAT_EQ(find_image("hour")->angle, -12.0f);
}

// While paused nothing that runs on timers moves: the rings stand and no
// sparkles come.
TEST_F(GameSceneDraw, WhilePausedTheRingsStandAndNoSparklesCome) {
  start_on(1);
  selected_tower = add_tower({20, 20}, 11);
  d.run_for(300);
  pause_clock();
  const size_t sparkles = trash_list.size();
  const quad before = *last(draw_once(), "tower_radius2");
  d.run_for(3000);
  const quad after = *last(draw_once(), "tower_radius2");
  EXPECT_FLOAT_EQ(before.x, after.x);
  EXPECT_FLOAT_EQ(before.y, after.y);
  EXPECT_EQ(trash_list.size(), sparkles);
  resume_clock();
  EXPECT_TRUE(d.run_until([&] { return trash_list.size() >= sparkles + 50; }, 1000))
      << "a burst once the clock runs again";
  EXPECT_NE(last(draw_once(), "tower_radius2")->x, before.x) << "the ring turns again";
}

// The upgrade buttons a selected tower gets, by map and type, once the fades
// have run.
TEST_F(GameSceneDraw, UpgradeButtonsOfferWhatTheMapAllows) {
  struct row {
    int32_t map, type;
    bool twr1, twr2, twr3;
  };
  for (const row& r : {row{0, 1, false, false, false}, row{1, 1, true, true, true}, row{1, 12, false, false, false},
                       row{2, 12, true, true, true}, row{3, 111, true, false, false}, row{3, 1110, false, false, false},
                       row{4, 133, true, false, false}, row{4, 1210, false, false, false}}) {
    SCOPED_TRACE("map " + std::to_string(r.map) + " type " + std::to_string(r.type));
    end_match();
    start_on(r.map);
    tower* t = add_tower({20, 20}, r.type);
    selected_tower = t;
    d.run_for(1500);
    EXPECT_EQ(find_button("twr1")->is_visible(), r.twr1);
    EXPECT_EQ(find_button("twr2")->is_visible(), r.twr2);
    EXPECT_EQ(find_button("twr3")->is_visible(), r.twr3);
    if (r.twr2) {
      EXPECT_EQ(find_button("twr2")->texture1, t->button_tex[1]);
      EXPECT_EQ(find_button("twr2")->texture3, t->button_tex[1]);
    }
    if (r.twr1) {
      EXPECT_EQ(find_button("twr1")->texture1, t->button_tex[0]);
    }

    selected_tower = nullptr;
    d.run_for(1500);
    EXPECT_FALSE(find_button("twr1")->is_visible());
    EXPECT_FALSE(find_button("twr2")->is_visible());
    EXPECT_FALSE(find_button("twr3")->is_visible());
  }
}

// Selecting a final form after a tower whose three upgrades were offered takes
// every button away again.
TEST_F(GameSceneDraw, AFinalFormTakesTheOfferedButtonsAway) {
  start_on(4);
  selected_tower = add_tower({20, 20}, 11);
  d.run_for(1500);
  ASSERT_TRUE(find_button("twr3")->is_visible());
  selected_tower = add_tower({24, 18}, 1330);
  d.run_for(1500);
  EXPECT_FALSE(find_button("twr1")->is_visible());
  EXPECT_FALSE(find_button("twr2")->is_visible());
  EXPECT_FALSE(find_button("twr3")->is_visible());
}

TEST_F(GameSceneDraw, TheHudLightsTakeTurnsOnTheirBeat) {
  start_on(4);
  lights_timer = {1200, game_clock, 0, 1};
  d.run_for(600);
  ASSERT_TRUE(find_image("img_leftA")->is_visible());
  d.run_for(700);
  EXPECT_FALSE(find_image("img_leftA")->is_visible());
  EXPECT_TRUE(find_image("img_leftB")->is_visible());
  EXPECT_TRUE(find_image("img_bottomB")->is_visible());
  d.run_for(1200);
  EXPECT_TRUE(find_image("img_leftA")->is_visible());
  EXPECT_FALSE(find_image("img_bottomB")->is_visible());
}

// A range ring as drawn: its centre, its radius (the corners lie r x sqrt 2
// from the centre once the 0.82 squeeze is undone) and how far it has turned
// (degrees, of its first corner).
struct ring {
  float cx, cy, radius, turn;
};
std::optional<ring> ring_drawn(match_driver& d, const char* name) {
  const platform::texture_id id = texture_registry[name].handle;
  d.device().forget();
  draw_game_scene();
  std::optional<ring> out;
  for (const auto& c : d.device().draws()) {
    if (c.texture != id) continue;
    float cx = 0, cy = 0;
    for (const auto& v : c.v) {
      cx += v.x / 4;
      cy += v.y / 4;
    }
    const float dx = c.v[0].x - cx, dy = (c.v[0].y - cy) / 0.82f;
    out = ring{cx, cy, std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f), std::atan2(dy, dx) * 57.29578f};
  }
  return out;
}

float turned(float from, float to) {
  float d = to - from;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

// The ghost tower shows the first tower's reach; a selected tower shows its
// own, with the small ring turning one way in 5 s and the range ring the
// other way in 10 s.
TEST_F(GameSceneDraw, RangeRingsShowTheReachAndTurnOppositeWaysAtTheirOwnSpeeds) {
  start_on(1);
  const vec2 p = grid->cell_centre(20, 20);
  placing_tower = 1;
  d.point(p.x, p.y);
  d.frame();
  const cell_xy under = grid->cell_from_point({mouse_x(), mouse_y()});
  const vec2 c = grid->cell_centre(under.x, under.y);
  auto ghost = ring_drawn(d, "tower_radius2");
  ASSERT_TRUE(ghost);
  EXPECT_NEAR(ghost->cx, c.x, 1e-4f);
  EXPECT_NEAR(ghost->cy, c.y, 1e-4f);
  EXPECT_NEAR(ghost->radius, tower_types[0].radius, 1e-4f) << "the first tower's reach";
  auto small = ring_drawn(d, "tower_radius");
  ASSERT_TRUE(small);
  EXPECT_NEAR(small->radius, 0.15f, 1e-4f);
  placing_tower = 0;

  tower* t = add_tower({20, 20}, 11);
  t->radius = tower_types[0].radius + 0.2f;
  selected_tower = t;
  d.run_for(100);
  const auto small_before = ring_drawn(d, "tower_radius");
  const auto range_before = ring_drawn(d, "tower_radius2");
  ASSERT_TRUE(small_before && range_before);
  EXPECT_NEAR(range_before->radius, t->radius, 1e-4f) << "the selected tower's own reach";
  EXPECT_NEAR(range_before->cx, t->x, 1e-4f);
  EXPECT_NEAR(range_before->cy, t->y, 1e-4f);
  d.run_for(500);
  const auto small_after = ring_drawn(d, "tower_radius");
  const auto range_after = ring_drawn(d, "tower_radius2");
  // Half a second: a tenth of a turn of the small ring, against the angle; a
  // twentieth of the range ring, with it.
  EXPECT_NEAR(turned(small_before->turn, small_after->turn), -36.0f, 1.5f);
  EXPECT_NEAR(turned(range_before->turn, range_after->turn), 18.0f, 1.0f);
}

// The snowman is drawn on map 4 only.
TEST_F(GameSceneDraw, TheSnowmanIsDrawnOnlyOnMap4) {
  for (int32_t map = 0; map <= 4; ++map) {
    SCOPED_TRACE(map);
    start_on(map);
    d.frame();
    EXPECT_EQ(count(draw_once(), "snowman") > 0, map == 4);
    end_match();
  }
}

}  // namespace
