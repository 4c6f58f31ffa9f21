// Our shipped content read through the program's own loaders: every layout,
// font, particle file and sound that the program opens by name.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/effects.h"
#include "engine/fonts.h"
#include "engine/registries.h"
#include "platform/files.h"
#include "platform/null_device.h"
#include "platform/particles/magic.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace fs = std::filesystem;

// Runs the layout, font, particle and Ogg Vorbis readers with the assets folder as the working
// directory, so the relative paths resolve as they stand. A name goes through register_datafiles()
// before load_screen_layout() or add_font() is given it. Elements, fonts, effects and registries
// are global, so TearDown empties them before returning to the old directory. The last two tests
// also make a recording null_device current and compare the vertices of its draws with the boxes
// of the elements around them.
class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working directory belongs to the whole process, so it is kept here and put back for the
    // tests that follow.
    old_ = fs::current_path();
    fs::current_path(FROSTMARROW_ASSETS);
    init_gui_lists();
  }
  void TearDown() override {
    gui_clear();
    clear_effects();
    clear_registries();
    fs::current_path(old_);
  }
  fs::path old_;
};

TEST_F(Assets, EveryLayoutLoadsElements) {
  register_datafiles("main_menu, ingame, settings", "data\\");
  register_datafiles("intro, story0, story1, story2, story3, final", "data\\story\\");
  for (const char* name :
       {"main_menu", "ingame", "settings", "intro", "story0", "story1", "story2", "story3", "final"}) {
    // Loading adds to the list without emptying it, so elements left from the previous layout
    // would let an empty one pass the size check.
    delete_elements();
    load_screen_layout(name);
    EXPECT_GT(element_list.size(), 0u) << name;
  }
  delete_elements();
  load_screen_layout("main_menu");
  // A failed lookup gives the shared null button and not a null pointer, so that object is what to
  // compare with.
  EXPECT_NE(find_button("exit"), &null_button());
}

TEST_F(Assets, FontsCoverThePrintableCharacters) {
  register_datafiles("redfont, bluefont, textfont", "data\\");
  add_font("f0", "redfont");
  add_font("f1", "bluefont");
  add_font("f2", "textfont");
  for (const char* name : {"f0", "f1", "f2"}) {
    font* f = find_font(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_FALSE(f->texture.empty()) << name;
    int empty = 0;
    // Codes 33 to 126 are the printable ASCII characters without the blank. A glyph with no width
    // or no height counts as empty, and the sum is checked once for each font.
    for (int c = 33; c < 127; ++c) empty += f->glyphs[c].dv <= 0 || f->glyphs[c].du <= 0;
    EXPECT_EQ(empty, 0) << name;
  }
  // The texture name comes from inside the font file and need not match the name of the file, here
  // "bluefont".
  EXPECT_EQ(find_font("f1")->texture, "bluefont1");
}

TEST_F(Assets, EveryParticleFileGivesATemplateWhosePicturesExist) {
  ASSERT_TRUE(load_effects());
  auto files = platform::list_files("particles", "*.ptc");
  // Prototypes are keyed by name, so a file that fails to load, or two files giving the same name,
  // would leave fewer prototypes than files.
  EXPECT_EQ(effect_prototypes.size(), files.size());
  for (const char* name : {"snowball", "shot", "laser1", "noise", "light_splash", "rocket_splash",
                           "rocket_stars", "rocket_smoke", "wind", "sound", "light_tower",
                           "poisson_dot", "slow", "death", "stroika", "zzz", "buran", "bonus",
                           "power_up"}) {
    // Checked before the lookup below, because operator[] would add a missing name instead of
    // reporting it.
    ASSERT_EQ(effect_prototypes.count(name), 1u) << name;
    int32_t em = effect_prototypes[name];
    for (int t = 0; t < Magic_GetParticlesTypeCount(em); ++t) {
      // Magic_GetTexture() works on the particle type locked at the time, so the lock comes before
      // the texture loop and is released after it.
      ASSERT_EQ(Magic_LockParticlesType(em, t), MAGIC_SUCCESS);
      // The number of textures is not asked for: the loop runs until a null pointer comes back.
      for (uint32_t frame = 0; const MAGIC_TEXTURE* tex = Magic_GetTexture(frame); ++frame)
        EXPECT_TRUE(fs::exists(std::string("tex/sprite/") + tex->file)) << name << " " << tex->file;
      Magic_UnlockParticlesType();
    }
  }
}

TEST_F(Assets, EverySoundDecodes) {
  int count = 0;
  for (const auto& name : platform::list_files("sound", "*.ogg")) {
    OggVorbis_File vf;
    std::string path = "sound/" + name;
    // ov_fopen() returns 0 on success and a negative code for a file that is not Vorbis.
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << name;
    // With -1 the length covers the whole file and not a single logical stream.
    EXPECT_GT(ov_pcm_total(&vf, -1), 0) << name;
    vorbis_info* info = ov_info(&vf, -1);
    EXPECT_TRUE(info->channels == 1 || info->channels == 2) << name;
    // Also closes the file that ov_fopen() opened.
    ov_clear(&vf);
    ++count;
  }
  // Guards against an empty folder, where the loop would check nothing and still pass. Adding or
  // removing a sound means changing this number.
  EXPECT_EQ(count, 26);
}

// The match's counters at their largest (five-digit money, two-digit waves,
// presents and bonus charges; the fonts' digits are all one width) stay inside
// their label and clear of the element drawn right of them on the same bar.
TEST_F(Assets, HudCountersAtTheirLargestStayInTheirBoxes) {
  platform::null_device device;
  platform::set_current_device(&device);
  register_datafiles("ingame, redfont, textfont", "data\\");
  add_font("f0", "redfont");
  add_font("f2", "textfont");
  load_screen_layout("ingame");
  // limit is used only where right_neighbour is null. Otherwise the x of the neighbour replaces
  // it.
  struct counter { const char* name; const char* text; const char* right_neighbour; float limit; };
  const counter counters[] = {
      {"money", "99999", "hud_waves", 0},
      {"waves", "99/99", "hud_presents", 0},
      {"presents", "99/99", nullptr, find_image("hud_top")->x + find_image("hud_top")->width - 0.01f},
      {"b0", "99", "bonus1", 0},
      {"b1", "99", "bonus2", 0},
      {"b2", "99", "bonus3", 0},
      {"b3", "99", nullptr, 2.0f},
  };
  for (const counter& c : counters) {
    label* l = find_label(c.name);
    ASSERT_NE(l, &null_label()) << c.name;
    l->text = c.text;
    // Each counter is measured by itself, without the vertices of the labels drawn before it.
    device.forget();
    l->draw();
    auto draws = device.draws();
    ASSERT_FALSE(draws.empty()) << c.name;
    float right = 0;
    for (const auto& d : draws)
      for (const auto& v : d.v) right = std::max(right, v.x);
    // The rightmost vertex of all the draws is compared, with 1e-4 allowed for float rounding.
    EXPECT_LE(right, l->x + l->width + 1e-4f) << c.name << " runs out of its box";
    float limit = c.limit;
    // The first letter selects the lookup, since images and buttons are searched apart:
    // "hud_waves" is an image, "bonus1" a button. A new neighbour of another kind would need its
    // own case.
    if (c.right_neighbour)
      limit = c.right_neighbour[0] == 'h' ? find_image(c.right_neighbour)->x : find_button(c.right_neighbour)->x;
    EXPECT_LT(right, limit) << c.name << " runs into what stands right of it";
  }
  // The device is a local object, so the global pointer to it is cleared before it goes out of
  // scope.
  platform::set_current_device(nullptr);
}

// A full-length player name (16 characters) in the main menu's top-left corner
// stays on its line, left of the title's letters and above "change".
TEST_F(Assets, AFullLengthPlayerNameStaysClearOfTheTitle) {
  platform::null_device device;
  platform::set_current_device(&device);
  register_datafiles("main_menu, redfont", "data\\");
  add_font("f0", "redfont");
  load_screen_layout("main_menu");
  // The title's letters begin 24 pixels into its picture, drawn at 1:1.
  const float title_left = find_image("bg")->x + 24 / 512.0f;
  const float change_top = find_button("change")->y;
  label* name = find_label("name");
  // Each name has 16 characters but different letters, because the length alone does not settle
  // the width in a font whose letters differ in width.
  for (const char* text : {"Maximilian Braun", "Wilhelmina Frost", "Annemarie Keller", "Christopher Wolf"}) {
    name->text = text;
    device.forget();
    name->draw();
    // Without a draw the loops below would check nothing and pass.
    ASSERT_FALSE(device.draws().empty());
    for (const auto& d : device.draws())
      for (const auto& v : d.v) {
        EXPECT_LT(v.x, title_left) << text;
        EXPECT_LE(v.x, name->x + name->width + 1e-4f) << text;
        // y grows downwards, so a second line of text would show as vertices below the bottom of
        // the label.
        EXPECT_LE(v.y, name->y + name->height + 1e-4f) << text << " wrapped";
        EXPECT_LT(v.y, change_top) << text;
      }
  }
  platform::set_current_device(nullptr);
}
