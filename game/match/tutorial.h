#pragma once
// The tutorial: help pages that pause the match, explain one thing and point at
// it with a bobbing image, until the player or the game closes them.
#include <cstdint>
#include <string>

#include "engine/timer.h"

constexpr int32_t help_file_count = 14;
constexpr int32_t help_seen_count = 20;

// The tutorial pages; a page's index is its place here.
extern const char* const help_files[help_file_count];

// Index of the page named by the last show_help, shown or not; help_file_count
// for a page not in the list.
extern int32_t help_index;
// A listed page whose flag is set is not shown again. The main menu clears the
// flags, continuing a saved campaign sets them all.
extern uint8_t help_seen[help_seen_count];
// The tutorial is on. Set by every page shown (or tried), cleared only by disable_help.
extern uint8_t help_on;

// The bobbing of the pointed image: its resting height, the image's name (empty
// when nothing bobs), how far it moves, and the 600 ms looping period. The image
// is looked up at every step, so a screen rebuilt under an open page leaves no
// dangling image behind.
struct help_pulse_state {
  float base = 0;
  std::string target;
  float amplitude = 0;
  timer period{600, 0, 0, 1};
};
extern help_pulse_state help_pulse;

// Shows the page of that file ("data\help\..."), matched against the list
// ignoring case; a listed page shows once. Pauses the game clock.
void show_help(const char* path);
// Closes the open page, resumes the game clock and holds the next wave: 700 s
// after the first four pages of the list, 3 s after the others. Nothing while
// no page is open or the tutorial is off.
void close_help();
// Switches the tutorial off; an open page closes with the next wave in 7 s.
void disable_help();
// The next page of the list; past the last one, or from a page not in the
// list, the page closes.
void on_help_next();
void reset_help_seen();
// One step of the bobbing; the frame runs it while "help_bg" is shown.
void update_help_pulse();
// The image "help_bg" is shown: what the frame asks before the bobbing.
bool help_panel_shown();
