// A tower's picture: shadow, foundation, then a still sprite or a frame of its
// sheet chosen by the shot animation and the facing, and for three final forms a
// blinking star over it.
#include <string>

#include "engine/draw.h"
#include "game/units/tower.h"

namespace {

// Side of the square, in logical screen units, that still pictures and sheet frames share, so both
// kinds of tower stand equally large.
constexpr float picture_side = 0.1761f;
constexpr float picture_lift = 0.0951f;  // the picture is centred this far above the cell point

enum class sheet_row { none, zero, dir, dir_mod_2 };
// shot_backwards hands the sheet 1 - progress, so a shot animation at 0.25 shows the picture at
// 0.75.
enum class sheet_progress { shot, shot_backwards };

struct picture_row {
  int32_t type;
  int cols, rows;  // 0 x 0: a still picture
  sheet_row row;
  sheet_progress progress;
  const char* star;  // the star sheet drawn over it, or null
};

// Holds one row for each of the 22 built types. A type without a row here would show only its
// shadow and foundation.
constexpr picture_row picture_rows[] = {
    {1, 0, 0, sheet_row::none, sheet_progress::shot, nullptr},
    {11, 0, 0, sheet_row::none, sheet_progress::shot, nullptr},
    {12, 8, 2, sheet_row::dir_mod_2, sheet_progress::shot, nullptr},
    {13, 8, 1, sheet_row::zero, sheet_progress::shot, nullptr},
    {111, 0, 0, sheet_row::none, sheet_progress::shot, nullptr},
    {112, 2, 8, sheet_row::dir, sheet_progress::shot_backwards, nullptr},
    {113, 8, 8, sheet_row::dir, sheet_progress::shot, nullptr},
    {121, 8, 2, sheet_row::dir_mod_2, sheet_progress::shot, nullptr},
    {122, 2, 8, sheet_row::dir, sheet_progress::shot, nullptr},
    {123, 0, 0, sheet_row::none, sheet_progress::shot, nullptr},
    {131, 8, 1, sheet_row::zero, sheet_progress::shot, nullptr},
    {132, 8, 1, sheet_row::zero, sheet_progress::shot, nullptr},
    {133, 8, 8, sheet_row::dir, sheet_progress::shot, nullptr},
    {1110, 0, 0, sheet_row::none, sheet_progress::shot, "star_111u"},
    {1120, 2, 8, sheet_row::dir, sheet_progress::shot_backwards, nullptr},
    {1130, 8, 8, sheet_row::dir, sheet_progress::shot, nullptr},
    {1210, 8, 2, sheet_row::dir_mod_2, sheet_progress::shot, "star_121u"},
    {1220, 2, 8, sheet_row::dir, sheet_progress::shot, nullptr},
    {1230, 0, 0, sheet_row::none, sheet_progress::shot, nullptr},
    {1310, 8, 1, sheet_row::zero, sheet_progress::shot, "star_131u"},
    {1320, 8, 1, sheet_row::zero, sheet_progress::shot, nullptr},
    {1330, 8, 8, sheet_row::dir, sheet_progress::shot, nullptr},
};

// Linear search; null for type 0 and for unknown types. The result points into the constant table,
// so it stays valid.
const picture_row* picture_of(int32_t type) {
  for (const picture_row& row : picture_rows)
    if (row.type == type) return &row;
  return nullptr;
}

// draw_texture takes the top left corner, hence the half sides. With y = 0.5 the picture spans
// 0.31685 to 0.49295, ending just above the cell point.
void draw_still(const std::string& name, rgba colour, float x, float y) {
  draw_texture(name.c_str(), colour, x - picture_side / 2, y - picture_lift - picture_side / 2,
               picture_side, picture_side);
}

// Takes the frame's centre, so only the lift is subtracted; the frame covers the same square as
// draw_still.
void draw_sheet(const char* name, int cols, int rows, int row, float progress, rgba colour, float x,
                float y) {
  draw_sheet_frame_centered(picture_side, picture_side, name, x, y - picture_lift, cols, rows, row,
                            progress, colour);
}

void draw_foundation(rgba colour, float x, float y) {
  draw_texture("tower_st", colour, x - 0.0404f, y - 0.0213f - 0.04646f, 0.0808f, 0.09292f);
}

}  // namespace

void tower::draw(int pass) {
  if (!active) return;  // the elf's work effect shows instead
  // A site looks the same in every pass: foundation and basic tower, both pale and half
  // transparent, without a shadow.
  if (type == 0) {
    const rgba pale(200, 200, 210, 150);
    draw_foundation(pale, x, y);
    draw_still(tower_picture(1), pale, x, y);
    return;
  }

  // Pass 1 draws opaque, other passes at alpha 100; pass 0 also leaves out the shadow.
  const uint8_t a = pass == 1 ? 255 : 100;
  if (pass != 0)
    draw_texture("shadow", rgba(255, 255, 255, 255), x - 0.0209f - 0.066728f, y - 0.0106f - 0.0439f,
                 0.133456f, 0.0878f);
  draw_foundation(rgba(200, 200, 210, a), x, y);

  const picture_row* row = picture_of(type);
  if (!row) return;
  const std::string name = tower_picture(type);
  const rgba colour = type == 1 ? rgba(200, 200, 210, a) : rgba(255, 255, 255, a);
  if (row->cols == 0) {
    draw_still(name, colour, x, y);
  } else {
    int sheet_line = row->row == sheet_row::dir ? dir : row->row == sheet_row::dir_mod_2 ? dir % 2 : 0;
    float played = shot_anim.progress();
    // Before the first shot played is 0, so a backwards sheet starts from 1.0.
    float progress = row->progress == sheet_progress::shot_backwards ? 1.0f - played : played;
    draw_sheet(name.c_str(), row->cols, row->rows, sheet_line, progress, colour, x, y);
  }
  // Drawn last to lie over the tower, and paced by its own timer, so it blinks independently of
  // the shots.
  if (row->star) draw_sheet(row->star, 8, 1, 0, star_timer.progress(), colour, x, y);
}
