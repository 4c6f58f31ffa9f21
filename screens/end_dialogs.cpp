#include "screens/end_dialogs.h"

#include "engine/game_clock.h"
#include "game/match/hud.h"
#include "game/match/map_input.h"
#include "game/match/match_setup.h"
#include "game/match/match_state.h"
#include "game/match/screen_calls.h"
#include "game/match/tutorial.h"
#include "screens/best_times.h"
#include "screens/story_pages.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

// The story page of each campaign map, shown when it is won.
const element_callback story_after_map[] = {show_story0, show_story1, show_story2, show_story3,
                                            show_final_story};

bool dialog_up(const char* background) { return find_image(background)->is_visible(); }

// What every dialog does last: the finished match stands, and what spends
// money or charges takes no more clicks.
void hold_match_under_dialog() {
  set_spending_buttons(0);
  hold_buttons_under_cover();
  pause_clock();
}

}  // namespace

void show_win_dialog() {
  if (dialog_up("win_bg")) return;
  find_image("win_bg")->fade_in();
  button* go_on = find_button("win_continue");
  go_on->fade_in();
  // A survive match, or a map out of the chain, keeps what the button had.
  if (wave_mode && current_map >= 0 && current_map <= 4) go_on->on_click = story_after_map[current_map];
  hold_match_under_dialog();
}

void show_lose_dialog() {
  if (dialog_up("lose_bg")) return;
  find_image("lose_bg")->fade_in();
  button* replay = find_button("lose_replay");
  replay->fade_in();
  replay->on_click = on_lose_replay;
  hold_match_under_dialog();
}

void show_survive_game_over() {
  if (dialog_up("lose_bg")) return;
  find_image("lose_bg")->fade_in();
  button* leave = find_button("lose_replay");
  leave->fade_in();
  leave->on_click = screens.open_main_menu;
  leave->set_textures("continue_up", "continue_mark", "continue_down");
  add_score(clock_hours, clock_minutes, clock_seconds);
  hold_match_under_dialog();
}

void on_lose_replay() { replay_match(); }

void replay_match() {
  // The tutorial goes off while the match is still on, so an open page closes
  // on the match's clock; then the clock takes up real time for the new match.
  disable_help();
  resume_clock();
  end_match();
  if (wave_mode) start_map_game(current_map);
  else start_survive_game();
}
