#pragma once
// The bonuses: charges brought home by the elf, spent with the HUD buttons
// "bonus0" to "bonus3". Each acts for its configured time: TowerUp doubles the
// towers' damage, MonsterSlow slows the monsters, SnowStorm stops spawning and
// kills monsters in its middle part, MoneyUp makes a thief drop its present.
// The records are in game/match/bonus_records.h; bonus::activate and
// bonus::update are defined here.

// Each frame of the match: every record's update, then the charge labels "b0"
// to "b3".
void update_bonus_slots();

void on_bonus0_click();
void on_bonus1_click();
void on_bonus2_click();
void on_bonus3_click();

// The hovers fade in the button's tooltip with its line of "data\strings.s".
void on_bonus0_focus();
void on_bonus1_focus();
void on_bonus2_focus();
void on_bonus3_focus();
