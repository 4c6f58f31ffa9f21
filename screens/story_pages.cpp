/*
 * Shows the campaign's story pages and starts what follows each of them. A page ends the match,
 * loads its pictures, builds its layout and gives "continue" the function that releases pictures
 * and moves on. Loading and releasing read separate list files, so a picture added to one list
 * must also stand in the matching unload list.
 */
#include "screens/story_pages.h"

#include "engine/game_clock.h"
#include "engine/input.h"
#include "engine/registries.h"
#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "screens/credits.h"
#include "screens/story_list.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

struct story_page {
  const char* list;    // names the page's pictures
  const char* layout;  // the page's screen
  element_callback go_on;
};

void show_page(const story_page& page) {
  // Runs before the list is read, so the match is ended even when the page is skipped.
  end_match();
  story_list pictures = read_story_list(page.list);
  if (!pictures.read) {
    page.go_on();
    return;
  }
  load_textures(pictures.names.c_str(), "tex\\story\\");
  delete_elements();
  load_screen_layout(page.layout);
  // Set after the layout is loaded, since delete_elements has removed the buttons of the screen
  // before.
  find_button("continue")->on_click = page.go_on;
}

// When the unload list cannot be read, nothing is released and the caller still goes on.
void release_pictures(const char* unload_list) {
  story_list pictures = read_story_list(unload_list);
  if (pictures.read) unload_textures(pictures.names.c_str());
}

}  // namespace

void on_new_game() { show_intro_story(); }

void show_intro_story() { show_page({"data\\story\\intro.dat", "intro", start_new_campaign}); }
void show_story0() { show_page({"data\\story\\story0.dat", "story0", leave_story_to_next_map}); }
void show_story1() { show_page({"data\\story\\story1.dat", "story1", leave_story_to_next_map}); }
void show_story2() { show_page({"data\\story\\story2.dat", "story2", leave_story_to_next_map}); }
void show_story3() { show_page({"data\\story\\story3.dat", "story3", leave_story_to_next_map}); }
void show_final_story() { show_page({"data\\story\\final.dat", "final", leave_final_story}); }

void start_new_campaign() {
  release_pictures("data\\story\\destroy_start.dat");
  start_map_game(0);
  clear_buttons();
}

void leave_story_to_next_map() {
  release_pictures("data\\story\\destroy.dat");
  start_next_map();
  clear_buttons();
}

void leave_final_story() {
  release_pictures("data\\story\\destroy_end.dat");
  go_to_title();
  clear_buttons();
}

void start_next_map() {
  play_sound("click.ogg", sound_volume, false);
  resume_clock();
  // From map 3 this starts map 4; from map 4 on it starts nothing.
  if (current_map <= 3) start_map_game(current_map + 1);
}
