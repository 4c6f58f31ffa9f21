#pragma once
// The click callbacks of the HUD's tower buttons: "tower" buys a new tower (the
// player then places it on the map), "twr1" to "twr3" buy an upgrade of the
// selected tower by branch 1, 2 or 3, built by the elf.

void on_tower_button();
void on_upgrade_1();
void on_upgrade_2();
void on_upgrade_3();
