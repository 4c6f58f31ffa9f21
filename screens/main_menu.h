#pragma once
// The main menu: the layout "main_menu" with its callbacks, the campaign
// sub-menu on the same screen, the ten profile name edits, the logo button.
// The profiles and best-times panels live on this screen too.

// Builds the menu afresh: from the boot, the settings screen's "back", the
// in-game menu's "exita", the credits and the survive game-over dialog.
void open_main_menu();
// The menu's elements alone: the layout with its panels and sub-menu hidden,
// the buttons' callbacks, the name edits and the logo. No music, no saving.
void build_main_menu_screen();

// "game": the campaign sub-menu (continue, new game, back) in place of the
// main buttons.
void on_menu_game();
// "ngback": the main buttons again.
void on_newgame_back();
// The current profile changed on the profiles panel: while the sub-menu is up,
// "continue" is usable exactly when the new profile has a saved map.
void recheck_continue();
// "exit": the loop ends after this frame.
void on_exit();
// The hover callback of nearly every button of the program.
void on_hover_sound();
// "logo": the desktop opens "website.url" of the working directory.
void on_website_button();
