#pragma once
// The leave callbacks of the in-game buttons: each fades out the tooltip panel
// that the button's hover callback faded in.

void on_bonus0_leave();
void on_bonus1_leave();
void on_bonus2_leave();
void on_bonus3_leave();
void on_tower_build_leave();
// Also run by the upgrade clicks.
void hide_tower_upgrade_help();
