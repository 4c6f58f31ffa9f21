#pragma once
// The story pages of the campaign: the intro before map 0, a page after each of
// maps 0 to 3, and the final page before the credits. Each is a screen of its
// own between matches, with the pictures its list file names; a page whose list
// is missing or empty is skipped, its "continue" runs at once.

// The main menu's "newgame": the intro, then map 0.
void on_new_game();

void show_intro_story();
void show_story0();
void show_story1();
void show_story2();
void show_story3();
void show_final_story();

// "continue" of the pages: each releases the pictures of its unload list first.
void start_new_campaign();       // the intro: map 0
void leave_story_to_next_map();  // after maps 0 to 3: the next map
void leave_final_story();        // the final page: the credits

// The map after current_map, when there is one.
void start_next_map();
