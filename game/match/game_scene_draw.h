#pragma once
// The layers of the match picture that the game scene paints itself, from the
// ground up; the HUD's own share lives in game/match/hud.h and the order of all
// of them in game/match/game_scene.cpp.
#include "engine/draw.h"

struct cgobj;

// The map's pictures are tinted a little blue.
constexpr rgba hud_tint{220, 220, 235, 255};

// Depth order of the map objects: the one higher up the screen first.
bool by_depth(const cgobj* a, const cgobj* b);

void draw_map_background();
// The sleigh with its reindeer on maps 0 to 3.
void draw_sleigh();
// The two turning rings about the selected tower: a small one and its range.
void draw_selected_tower_rings();
// Map 4: the props around the pile, the figure at the pile, the presents left
// on it, and the snowman.
void draw_pile_map();
// Monsters, towers, pickups and the elf (unless at home), lowest drawn last.
void draw_objects_by_depth();
void draw_shots();
// While a tower is being placed: where it would stand, red where it may not.
void draw_placement_ghost();
void draw_foreground();
// The pickups again, faintly, so they show through the trees.
void draw_pickups_over_foreground();
