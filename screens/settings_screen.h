#pragma once
// The settings screen of the main menu (layout "settings") and its in-game
// variant on the in-game menu (layout "ingame"): the full-screen switch and the
// music ("scroll0") and effects ("scroll1") volume sliders.

void open_settings_screen();   // the main menu's "settings"
void on_fullscreen_toggle();   // "fullscreen" on both variants
void on_volume_scroll();       // "scroll0" and "scroll1" on both variants, when let go
void on_game_menu_settings();  // the in-game menu's "settings"
void on_ingame_settings_back();  // "back_set"
