#include "game/match/tutorial.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/game_clock.h"
#include "game/match/help_page.h"
#include "game/match/match_state.h"
#include "platform/files.h"
#include "ui/element.h"
#include "ui/widgets.h"

const char* const help_files[help_file_count] = {
    "data\\help\\1_intro.s",         "data\\help\\2_tower.s",         "data\\help\\3_settower_one.s",
    "data\\help\\4_elf_complete.s",  "data\\help\\5_monsters.s",      "data\\help\\6_present.s",
    "data\\help\\7_present_set.s",   "data\\help\\8_money.s",         "data\\help\\9_bonus.s",
    "data\\help\\10_settower_two.s", "data\\help\\12_firstmonster.s", "data\\help\\13_bonus_set.s",
    "data\\help\\11_snowman.s",      "data\\help\\14_snowman2.s",
};

int32_t help_index = 0;
uint8_t help_seen[help_seen_count];
uint8_t help_on = 0;
help_pulse_state help_pulse;

namespace {

// The panel of a page was shown by show_help and not closed since. A match
// set-up hides "help_bg" at once, which also ends a page left open by the
// match before.
bool page_shown = false;

bool page_open() { return page_shown && find_image("help_bg")->is_visible(); }

constexpr int32_t arrow_count = 9;

template <typename Test>
void fade_out_arrows(Test is_up) {
  char name[16];
  for (int i = 0; i < arrow_count; ++i) {
    std::snprintf(name, sizeof name, "arrow%d", i);
    image* arrow = find_image(name);
    if (is_up(*arrow)) arrow->fade_out();
  }
}

// A path that matches nothing gives help_file_count, one past the last index, so the result must
// be checked before it is used as an index.
int32_t listed_index(const char* path) {
  for (int32_t i = 0; i < help_file_count; ++i)
    if (strcasecmp(help_files[i], path) == 0) return i;
  return help_file_count;
}

void fade_out_if_visible(element& e) {
  if (e.is_visible()) e.fade_out();
}

// What closing and switching off share: the panel goes, the clock runs again,
// the next wave waits gate_ms. Closed from the page's own buttons too, the
// match goes on where the page stopped it, and the gate counts match time.
void close_page(int32_t gate_ms) {
  help_pulse.base = 0;
  help_pulse.target.clear();  // the image keeps the height it last had
  help_pulse.amplitude = 0;
  help_pulse.period.set(600, true);
  fade_out_if_visible(*find_image("help_bg"));
  fade_out_if_visible(*find_label("help_text"));
  fade_out_if_visible(*find_button("help_disable"));
  fade_out_if_visible(*find_button("help_continue"));
  {
    match_time_scope on_match;
    wave_gate.set(gate_ms, false);
    resume_clock();
  }
  fade_out_arrows([](element& e) { return e.is_visible(); });
  page_shown = false;
}

// Indexed by the page's mode: 1 closes, 2 goes to the next page, 3 switches the tutorial off. Slot
// 0 only fills its place, since show_help accepts modes 1 to 3.
constexpr element_callback continue_actions[] = {nullptr, close_help, on_help_next, disable_help};

}  // namespace

void show_help(const char* path) {
  // strcasecmp must not be given null; an empty path simply matches no listed page.
  if (!path) path = "";
  fade_out_arrows([](element& e) { return e.is_shown(); });
  help_index = listed_index(path);
  if (help_index < help_file_count) {
    // Returns before the panel and the clock are touched, though help_index already names this
    // page.
    if (help_seen[help_index]) return;
    help_seen[help_index] = 1;
  }
  help_on = 1;

  // A listed page is read under the list's own spelling, so a path written in
  // other capitals finds its file on a case-sensitive disk too.
  const char* file = help_index < help_file_count ? help_files[help_index] : path;
  std::FILE* f = platform::open_file(file, "r");
  if (!f) return;
  help_page page = read_help_page(f);
  std::fclose(f);

  button* next = find_button("help_continue");
  // The button goes first and comes back only for modes 1 to 3, so it does not stay on from the
  // page before.
  if (next->is_visible()) next->fade_out();
  find_image("help_bg")->fade_in();
  label* text = find_label("help_text");
  text->fade_in();
  button* off = find_button("help_disable");
  off->fade_in();
  if (page.mode >= 1 && page.mode <= 3) {
    next->fade_in();
    next->on_click = continue_actions[page.mode];
  }
  off->on_click = disable_help;
  text->text = page.body;
  text->height = page.glyph_height;

  image* pointed = find_image(page.image.c_str());
  pointed->fade_in();
  help_pulse.base = pointed->y;
  help_pulse.target = page.image;
  help_pulse.amplitude = 0.03f;
  help_pulse.period.delay = 0;
  help_pulse.period.set(600, true);

  pause_clock();
  page_shown = true;
}

void close_help() {
  if (!help_on || !page_open()) return;
  // An unlisted page has index 14 and so gets the short wait.
  close_page(help_index <= 3 ? 700000 : 3000);
}

void disable_help() {
  if (!help_on) return;
  // With the flag cleared close_help would do nothing, so the page is closed through close_page
  // directly.
  help_on = 0;
  if (page_open()) close_page(7000);
}

void on_help_next() {
  // On the last page 13 + 1 is 14, and on an unlisted page 14 + 1 is 15; both close.
  if (help_index + 1 >= help_file_count) {
    close_help();
    return;
  }
  help_index += 1;
  show_help(help_files[help_index]);
}

void reset_help_seen() { std::memset(help_seen, 0, sizeof help_seen); }

void update_help_pulse() {
  if (help_pulse.target.empty()) return;
  float p = help_pulse.period.progress();
  // One sine wave per period: at p = 0.25 y is base + 0.03, at 0.5 it is back at base, at 0.75 it
  // is base - 0.03.
  find_image(help_pulse.target.c_str())->y = help_pulse.base + help_pulse.amplitude * std::sin(6.28318f * p);
}

bool help_panel_shown() { return find_image("help_bg")->is_shown(); }
