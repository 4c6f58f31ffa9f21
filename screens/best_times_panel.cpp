/*
 * Opens the best-times panel: fades in its images and row labels, reloads the scores and writes
 * them into the rows. A click while the panel is already shown only plays the sound.
 */
#include "screens/best_times_panel.h"

#include <string>

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "screens/best_times.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

label* row_label(const char* prefix, size_t row) { return find_label((prefix + std::to_string(row)).c_str()); }

}  // namespace

void on_scores() {
  if (!find_image("sc_bg")->is_shown()) {
    for (const char* n : {"sc_lightsA", "sc_lightsB"}) find_image(n)->set_fade(1);
    for (const char* n : {"sc_bg", "sc_lightsA", "sc_lightsB"}) find_image(n)->fade_in();
    for (size_t row = 0; row < scores_kept; ++row) {
      row_label("sc", row)->fade_in();
      row_label("sct", row)->fade_in();
    }
    // Leaves the list sorted, so a row's number is also its rank, with row 0 the longest time.
    load_scores();
    // A hand-made file may hold more than the ten rows; rows without a record
    // keep their text.
    for (size_t row = 0; row < score_list.size() && row < scores_kept; ++row) {
      row_label("sc", row)->text = score_name(score_list[row]);
      row_label("sct", row)->text = score_time_text(score_list[row]);
    }
  }
  play_sound("click.ogg", sound_volume, false);
}
