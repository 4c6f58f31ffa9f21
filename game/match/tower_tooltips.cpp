/*
 * Fills and shows the tooltips of the tower buttons on hover. The three upgrade hovers pass their
 * branch number to one shared routine, which finds the matching row of the tower table, picks
 * pictures and text lines by the size of the row's id, and has tower_tooltip turn numbers and
 * lines into text. The build hover works on interface elements of its own with a fixed set of
 * lines. Nothing is kept here between hovers; the elements themselves hold what was last shown.
 */
#include "game/match/tower_tooltips.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "game/balance/game_texts.h"
#include "game/balance/gameset.h"
#include "game/match/match_state.h"
#include "game/match/tooltip_format.h"
#include "game/units/tower.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

constexpr int32_t final_upgrade_line = 21;

// The range in hundredths, truncated and held in the int range. Worked out in
// single precision as the row holds it, so 0.45 shows as 45.
int32_t range_hundredths(float radius) {
  const float r = radius * 100.0f;
  // NaN is caught first: it would fail both comparisons below, and casting it to an integer is
  // undefined.
  if (std::isnan(r)) return 0;
  // 2147483647 has no single-precision form and rounds up to 2147483648, so this test stops every
  // value too large for the cast.
  if (r >= 2147483647.0f) return INT32_MAX;
  if (r <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// A line number outside the table gives an empty text instead of a read past its end.
const char* line_text(int32_t line) {
  if (line < 0 || line >= string_slot_count) return "";
  return strings_table[line];
}

void focus_sound() { play_sound("focus.ogg", sound_volume, false); }

// What each upgrade button shows for an upgrade of the basic tower: its three
// further upgrades and three lines about them.
struct branch_help {
  const char* pictures[3];
  int32_t lines[3];
};
// Entry 0 belongs to button 1. The pictures run from the highest branch down: 113, 112, 111.
constexpr branch_help branch_helps[3] = {
    {{"button_t_113", "button_t_112", "button_t_111"}, {18, 19, 20}},
    {{"button_t_123", "button_t_122", "button_t_121"}, {15, 16, 17}},
    {{"button_t_133", "button_t_132", "button_t_131"}, {12, 13, 14}},
};

image* upgrade_picture(int32_t i) {
  static const char* const names[3] = {"towerhelp_img3", "towerhelp_img4", "towerhelp_img5"};
  return find_image(names[i]);
}

// The level-3 types whose final form the first picture shows on button k.
bool shows_own_final_form(int32_t id, int32_t k) { return id % 10 == k && id / 10 >= 11 && id / 10 <= 13; }

void on_upgrade_focus(int32_t k) {
  focus_sound();
  image* panel = find_image("towerhelp");
  label* text = find_label("towerhelptext");
  panel->fade_in();
  text->fade_in();
  const int32_t r = selected_tower_row(k);
  // No tower, or a final form with nothing further: no tooltip.
  if (!selected_tower || r < 0 || r >= tower_type_count) {
    // The fade-in has already begun above, so both elements must be hidden again here.
    panel->hide_now();
    text->hide_now();
    return;
  }
  // All three begin to show here; the branches below hide those they do not need.
  for (int32_t i = 0; i < 3; ++i) upgrade_picture(i)->fade_in();
  const tower_type& row = tower_types[r];
  // k must be 1 to 3, which the three callbacks at the end guarantee.
  const branch_help& help = branch_helps[k - 1];

  if (row.id < 100) {
    for (int32_t i = 0; i < 3; ++i) upgrade_picture(i)->texture1 = help.pictures[i];
    // Four texts go with the long template and two with the short one; change a template and its
    // line count together.
    const int32_t lines[4] = {effect_line(row), help.lines[0], help.lines[1], help.lines[2]};
    text->text = tower_tooltip(towerhelp_format, row.money, row, lines, 4);
  } else if (row.id < 1000) {
    // Id 112 on button 2 passes: 112 % 10 is 2 and 112 / 10 is 11, so the picture becomes
    // button_t_1120.
    if (shows_own_final_form(row.id, k)) upgrade_picture(0)->texture1 = "button_t_" + std::to_string(row.id * 10);
    upgrade_picture(1)->hide_now();
    upgrade_picture(2)->hide_now();
    const int32_t lines[2] = {effect_line(row), final_upgrade_line};
    text->text = tower_tooltip(towerhelp_short_format, row.money, row, lines, 2);
  } else if (k == 2) {
    // The middle button keeps the pictures it had and the long text.
    const int32_t lines[4] = {effect_line(row), 15, 16, 17};
    text->text = tower_tooltip(towerhelp_format, row.money, row, lines, 4);
  } else {
    for (int32_t i = 0; i < 3; ++i) upgrade_picture(i)->hide_now();
    const int32_t lines[2] = {effect_line(row), 0};
    text->text = tower_tooltip(towerhelp_short_format, row.money, row, lines, 2);
  }
}

}  // namespace

// Each test overwrites the one before: a row with both cold and shock gives 3, and id 121 gives 4
// whatever its powers.
int32_t effect_line(const tower_type& row) {
  int32_t line = 0;
  if (row.colding != 0) line = 1;
  if (row.poisson != 0) line = 2;
  if (row.shock != 0) line = 3;
  if (row.id == 12 || row.id == 121 || row.id == 1210) line = 4;
  if (row.id == 13 || row.id == 131 || row.id == 1310) line = 5;
  return line;
}

// The price is passed separately because the build hover shows tower_price, while the upgrade
// hovers show the row's money.
std::string tower_tooltip(const char* pattern, int32_t price, const tower_type& row, const int32_t* lines,
                          int32_t line_count) {
  const int32_t numbers[3] = {price, row.damage, range_hundredths(row.radius)};
  std::vector<const char*> texts;
  for (int32_t i = 0; i < line_count; ++i) texts.push_back(line_text(lines[i]));
  return format_tooltip(pattern, numbers, texts);
}

void on_tower_build_focus() {
  focus_sound();
  find_image("towerhelp0")->fade_in();
  find_label("towerhelptext0")->fade_in();
  static const char* const pictures[3][2] = {
      {"towerhelp_img0", "button_t_11"}, {"towerhelp_img1", "button_t_12"}, {"towerhelp_img2", "button_t_13"}};
  for (const auto& p : pictures) find_image(p[0])->fade_in();
  for (const auto& p : pictures) find_image(p[0])->texture1 = p[1];
  const int32_t lines[4] = {0, 11, 4, 5};
  find_label("towerhelptext0")->text = tower_tooltip(towerhelp_format, tower_price, tower_types[0], lines, 4);
}

void on_upgrade1_focus() { on_upgrade_focus(1); }
void on_upgrade2_focus() { on_upgrade_focus(2); }
void on_upgrade3_focus() { on_upgrade_focus(3); }
