/*
 * Paints the match picture in layers that the game scene calls from back to front, over an area
 * 2.0 wide and 1.5 high. Map 4 has its own set of pictures; the other maps build their picture
 * names from the map number. Monsters, towers, pickups and the elf go through one list sorted by
 * y, so that a figure lower on the screen covers those behind it. The layers read the state the
 * update has left, but the animation timers of the pile's presents are restarted here.
 */
#include "game/match/game_scene_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/input.h"
#include "game/balance/gameset.h"
#include "game/combat/world.h"
#include "game/map/map_grid.h"
#include "game/match/hud.h"
#include "game/match/match_state.h"
#include "game/units/cgobj.h"
#include "game/units/decorations.h"
#include "game/units/elf.h"
#include "game/units/monster.h"
#include "game/units/pickup.h"
#include "game/units/snowman.h"
#include "game/units/tower.h"

namespace {

constexpr rgba white{255, 255, 255, 255};
constexpr rgba ghost_colour{200, 200, 210, 100};
constexpr rgba refused_ghost_colour{255, 150, 160, 100};
// The faint tint alone hardly tells a refused spot on our pictures: its rings turn a strong red.
constexpr rgba refused_ring_colour{255, 50, 50, 255};
constexpr int32_t pile_map = 4;

// Both rings about (x, y), each at its own angle, in the given colour.
void draw_rings(float x, float y, float radius, float small_angle, float range_angle, rgba colour) {
  // The small ring has a fixed size of 0.3, while the other spans 2 * radius: for a radius of 0.4
  // it is 0.8 wide and its corner lies 0.4 left of x and 0.4 above y.
  set_draw_colour(colour);
  draw_sprite_tilted(x - 0.15f, y - 0.15f, x, y, "tower_radius", 0.3f, 0.3f, small_angle);
  set_draw_colour(colour);
  draw_sprite_tilted(x - radius, y - radius, x, y, "tower_radius2", 2 * radius, 2 * radius, range_angle);
}

struct placed_picture {
  const char* name;
  float x, y, w, h;
  rgba colour;
};

constexpr placed_picture pile_props_back[] = {
    {"ingamef1", 0.76875f, 0.0f, 0.515625f, 0.423828f, hud_tint},
    {"ingamef3", 1.783203f, 0.396226f, 0.216797f, 0.330078f, hud_tint},
    {"ingamef4", 0.0f, 1.339623f, 0.195313f, 0.160156f, hud_tint},
    {"ingamef6", 0.0f, 0.0f, 0.884766f, 1.007813f, white},
    {"ingamef7", 1.205078f, 0.0f, 0.794922f, 0.337891f, white},
};
constexpr placed_picture pile_prop_front = {"ingamef2", 0.76875f, 0.025157f, 0.371094f, 0.400391f, hud_tint};

// Top left corners of the presents on the pile, the first drawn first.
const vec2 pile_presents[present_anim_count] = {{1.6f, 0.31f}, {1.545f, 0.29f}, {1.68f, 0.34f},
                                                    {1.5f, 0.25f}, {1.75f, 0.35f}, {1.45f, 0.21f}};

void draw_picture(const placed_picture& p) { draw_texture(p.name, p.colour, p.x, p.y, p.w, p.h); }

// A timer of zero length reads "not a number" at its very start.
float progress_or_zero(timer& t) {
  float p = t.progress();
  return std::isnan(p) ? 0.0f : p;
}

void draw_pile_figure() {
  draw_sheet_frame_centered(0.2f, 0.2f, "ddm", 1.1146f, 0.2776f, 8, 2, ddm_row, progress_or_zero(ddm_timer),
                            white);
}

void draw_pile_presents() {
  for (int i = 0; i < present_anim_count; ++i) {
    // Present i stands while presents_left is at least i + 1: with 2 left the first two places are
    // drawn, with 0 none. A pile larger than present_anim_count looks no fuller.
    if (presents_left < i + 1) continue;
    draw_sheet_frame(white, "present_anim", pile_presents[i].x, pile_presents[i].y, 0.05f, 0.06125f, 6, 1, 6,
                     present_anim_timers[i].progress());
  }
  // The first restart keeps the boot's stagger; after it each present loops at once.
  for (timer& t : present_anim_timers) {
    if (!timer_due(t, 0.999f)) continue;
    t.restart();
    t.delay = 0;
  }
}

bool elf_at_home() {
  // The caller must have tested the_elf first. Without a grid the answer is no, so the elf is
  // drawn.
  return grid && grid->cell_from_point(the_elf->position()) == elf_home;
}

}  // namespace

// Must stay a strict less-than, as std::sort requires; objects with equal y come out in no fixed
// order.
bool by_depth(const cgobj* a, const cgobj* b) { return a->y < b->y; }

void draw_map_background() {
  char name[32];
  // The picture numbers start at 1, so map 0 uses "ground_01".
  if (current_map == pile_map)
    std::snprintf(name, sizeof name, "ingamef_back");
  else
    std::snprintf(name, sizeof name, "ground_0%d", current_map + 1);
  draw_texture(name, hud_tint, 0, 0, 2.0f, 1.5f);
}

void draw_sleigh() {
  static const vec2 places[] = {{1.3809f, 0.9844f}, {1.5527f, 0.9375f}, {1.6191f, 0.8389f}, {1.595f, 1.0228f}};
  // Keeps the index within the four places above.
  if (current_map < 0 || current_map > 3) return;
  draw_sleigh_decoration(places[current_map].x, places[current_map].y);
}

void draw_selected_tower_rings() {
  const tower* t = selected_tower;
  if (!t) return;
  const float p1 = radius_ring_timer.progress();
  const float p2 = radius_ring2_timer.progress();
  // The rings turn opposite ways: with both timers a quarter through, the small one stands at 90
  // degrees and the range ring at -90.
  draw_rings(t->x, t->y, t->radius, p1 * 360.0f, p2 * -360.0f, white);
}

void draw_pile_map() {
  if (current_map != pile_map) return;
  for (const placed_picture& p : pile_props_back) draw_picture(p);
  draw_pile_figure();
  draw_picture(pile_prop_front);
  draw_pile_presents();
  // The snowman is not in the sorted list, so monsters and towers, drawn after this layer, cover
  // it wherever they overlap.
  if (the_snowman) the_snowman->draw(1);
}

void draw_objects_by_depth() {
  // Kept from frame to frame so that the list is not allocated anew each time.
  static std::vector<cgobj*> objects;
  // Last frame's pointers must go before anything is sorted or drawn, since a monster may have
  // been deleted since then.
  objects.clear();
  objects.insert(objects.end(), enemy_list.begin(), enemy_list.end());
  objects.insert(objects.end(), tower_list.begin(), tower_list.end());
  objects.insert(objects.end(), click_list.begin(), click_list.end());
  if (the_elf && !elf_at_home()) objects.push_back(the_elf);
  std::sort(objects.begin(), objects.end(), by_depth);
  for (cgobj* o : objects) o->draw(1);
}

void draw_shots() {
  for (action<MyEntity>* a : combat_world.actions) a->draw();
}

void draw_placement_ghost() {
  if (!placing_tower || !grid) return;
  const cell_xy cell = grid->cell_from_point({mouse_x(), mouse_y()});
  const vec2 c = grid->cell_centre(cell.x, cell.y);
  // The same grid test that build_tower_at makes before it takes the money, so the tint foretells
  // what a click will do.
  const bool allowed = grid->can_build_at(c.x, c.y);
  const rgba colour = allowed ? ghost_colour : refused_ghost_colour;
  draw_rings(c.x, c.y, tower_types[0].radius, 0, 0, allowed ? white : refused_ring_colour);
  // Half the width is taken off x to centre both pictures on the cell. The second ends 0.00705
  // above the centre (0.18315 - 0.1761), so the tower rises from its cell.
  draw_texture("tower_st", colour, c.x - 0.0404f, c.y - 0.06776f, 0.0808f, 0.09292f);
  draw_texture("1_0", colour, c.x - 0.08805f, c.y - 0.18315f, 0.1761f, 0.1761f);
}

void draw_foreground() {
  if (current_map == pile_map) {
    draw_texture("ingamef0", hud_tint, 0, 0.885792f, 0.226563f, 0.529297f);
    draw_texture("ingamef5", white, 0.736328f, 0.841797f, 1.263672f, 0.658203f);
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, "trees_0%d", current_map + 1);
  draw_texture(name, hud_tint, 0, 0, 2.0f, 1.5f);
}

void draw_pickups_over_foreground() {
  for (click* c : click_list) c->draw(0);
}
