#pragma once
// The hovers of the HUD's tower buttons: "tower" explains the basic tower,
// "twr1" to "twr3" the selected tower's upgrade by that branch, each with its
// price, damage, range and powers filled into the tooltip templates.
#include <cstdint>
#include <string>

struct tower_type;

void on_tower_build_focus();
void on_upgrade1_focus();
void on_upgrade2_focus();
void on_upgrade3_focus();

// The line of "data\strings.s" that names a row's power: plain, cold, poison,
// shock, then the two- and three-ball families by id (the later test wins).
int32_t effect_line(const tower_type& row);

// A template filled with the row's price, damage and range (x 100) and the
// lines of "data\strings.s" given, the effect line first.
std::string tower_tooltip(const char* pattern, int32_t price, const tower_type& row, const int32_t* lines,
                          int32_t line_count);
