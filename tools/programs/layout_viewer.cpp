// Developer tool: shows one screen layout in the real window, with every boot
// texture and the three fonts loaded the way the boot loader loads them.
// Run from assets/:  layout_viewer [layout [word ...]]
//   layout  "main_menu" (default), "settings", "ingame", or a story page
//           ("intro", "story0" ... "story3", "final"; its list file is read too)
// The screen opens as the game opens it (panels and dialogs hidden); then each
// word, in order:
//   all         skip those opening hides (say it first)
//   name        show the elements of that name (any kind)
//   -name       hide them
//   name=text   show a label and give it the text ('|' breaks the line)
//   help:file   open the tutorial page "data\\help\\<file>" as the match does
//               (its arrow bobs, its buttons work)
// Unlike the game, this tool reads its command line.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/app.h"
#include "engine/device_frame.h"
#include "engine/draw.h"
#include "engine/registries.h"
#include "engine/scenes.h"
#include "game/game_hooks.h"
#include "game/match/tutorial.h"
#include "platform/files.h"
#include "screens/boot_loader.h"
#include "screens/menu_scene.h"
#include "ui/element.h"
#include "ui/layout.h"
#include "ui/widgets.h"

namespace {

constexpr const char* story_pages[] = {"intro", "story0", "story1", "story2", "story3", "final"};

bool is_story_page(const std::string& name) {
  for (const char* page : story_pages)
    if (name == page) return true;
  return false;
}

// The story screen loads the names on the first line of its list file.
void load_story_textures(const std::string& page) {
  std::string list = "data\\story\\" + page + ".dat";
  std::FILE* f = platform::open_file(list, "r");
  if (!f) {
    std::fprintf(stderr, "no list file %s\n", list.c_str());
    return;
  }
  char line[256] = {};
  if (std::fgets(line, sizeof line, f)) load_textures(line, "tex\\story\\");
  std::fclose(f);
}

// What the menu scene draws under its screens, with every lantern fully lit.
void draw_menu_background() {
  draw_texture("background", rgba(255, 255, 255), 0, -0.001f, 2.0f, 1.5f);
  for (const lantern_place& l : lantern_places)
    draw_texture(l.texture, rgba(255, 255, 255), l.x, l.y, lantern_size, lantern_size);
}

// Map 0's background, as the match draws it under the HUD.
void draw_map_background() { draw_texture("ground_01", rgba(220, 220, 235), 0, 0, 2.0f, 1.5f); }

void hide_images(std::initializer_list<const char*> names) {
  for (const char* n : names) find_image(n)->hide_now();
}
void hide_buttons(std::initializer_list<const char*> names) {
  for (const char* n : names) find_button(n)->hide_now();
}
void hide_labels(const char* format, int count) {
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, format, i);
    find_label(name)->hide_now();
  }
}
void set_label(const char* name, const char* text) { find_label(name)->text = text; }

// The main menu as it opens with a current profile: sub-menu and panels hidden.
void open_like_main_menu() {
  hide_images({"lightsB", "empty_bg", "sc_bg", "sc_lightsA", "sc_lightsB", "profiles_bg"});
  hide_buttons({"new", "apply", "del", "cancel", "continue", "newgame", "ngback"});
  hide_labels("sc%d", 10);
  hide_labels("sct%d", 10);
  set_label("name", "Player");
  texture* logo = find_texture("logo_a");
  texture* logo_na = find_texture("logo_na");
  button* b = find_button("logo");
  if (logo && logo->handle && logo_na && logo_na->handle) {
    b->width = logo->width / 512.0f;
    b->height = logo->height / 512.0f;
    b->y = 1.488f - b->height;
  } else {
    b->hide_now();
  }
}

// The settings screen, windowed, both volumes full.
void open_like_settings() {
  find_image("check")->hide_now();
  find_scroll("scroll0")->value_x = 1.0f;
  find_scroll("scroll1")->value_x = 1.0f;
}

// A campaign match on map 0 just set up, with sample counters.
void open_like_match() {
  hide_buttons({"twr1", "twr2", "twr3", "win_continue", "lose_replay", "help_disable",
                "help_continue", "continue", "replay", "settings", "exita", "back_set", "fullscreen",
                "bs0", "bs1"});
  hide_images({"bonus_help0", "bonus_help1", "bonus_help2", "bonus_help3", "towerhelp", "towerhelp0",
               "towerhelp_img0", "towerhelp_img1", "towerhelp_img2", "towerhelp_img3",
               "towerhelp_img4", "towerhelp_img5", "win_bg", "lose_bg", "help_bg", "gamemenu0",
               "gamemenu_lightsA", "gamemenu_lightsB", "empty_bg", "gamemenuset", "check", "arrow0",
               "arrow1", "arrow2", "arrow3", "arrow4", "arrow5", "arrow6", "arrow7", "arrow8"});
  hide_labels("bonus_text%d", 4);
  for (const char* n : {"towerhelptext", "towerhelptext0", "help_text"}) find_label(n)->hide_now();
  find_scroll("scroll0")->hide_now();
  find_scroll("scroll1")->hide_now();
  for (const char* n : {"img_leftA", "img_bottomA"}) find_image(n)->set_fade(0);
  for (const char* n : {"img_leftB", "img_bottomB"}) {
    find_image(n)->set_fade(0);
    find_image(n)->fade_out();
  }
  find_image("minuts")->angle = 35 * -6.0f;  // map 0's clock stands at 35 s
  set_label("money", "350");
  set_label("waves", "1/8");
  set_label("presents", "0/8");
  char name[16], texture_name[16];
  for (int k = 0; k < 4; ++k) {
    std::snprintf(name, sizeof name, "b%d", k);
    set_label(name, "0");
    // No charges yet: the "a" picture.
    std::snprintf(name, sizeof name, "bonus%d", k);
    std::snprintf(texture_name, sizeof texture_name, "bonus%da", k);
    find_button(name)->texture1 = texture_name;
  }
}

// Names a picture that is not loaded (a blank name is fine: nothing is asked for).
void check_picture(const element& e, const std::string& texture_name) {
  if (texture_name.empty()) return;
  texture* t = find_texture(texture_name);
  if (!t || !t->handle)
    std::fprintf(stderr, "%s: picture %s not loaded\n", e.name.c_str(), texture_name.c_str());
}

void check_layout_pictures() {
  for (element* e : element_list) {
    if (auto* i = dynamic_cast<image*>(e)) check_picture(*e, i->texture1);
    if (auto* b = dynamic_cast<button*>(e)) {
      check_picture(*e, b->texture1);
      check_picture(*e, b->texture2);
      check_picture(*e, b->texture3);
    }
  }
}

// One word of the command line after the layout name.
void apply_word(const std::string& word) {
  if (word.rfind("help:", 0) == 0) {
    show_help(("data\\help\\" + word.substr(5)).c_str());
    return;
  }
  bool hide = !word.empty() && word[0] == '-';
  std::string name = hide ? word.substr(1) : word;
  std::string text;
  size_t eq = name.find('=');
  bool has_text = eq != std::string::npos;
  if (has_text) {
    text = name.substr(eq + 1);
    substitute_label_text(text);
    name.resize(eq);
  }
  bool found = false;
  for (element* e : element_list) {
    if (!element_name_matches(e->name, name.c_str())) continue;
    found = true;
    if (hide) {
      e->hide_now();
      continue;
    }
    if (has_text) {
      if (auto* l = dynamic_cast<label*>(e)) l->text = text;
    }
    e->show_now();
  }
  if (!found) std::fprintf(stderr, "no element %s\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string page = argc > 1 ? argv[1] : "main_menu";
  bool show_all = argc > 2 && std::strcmp(argv[2], "all") == 0;

  install_ui_hooks();
  install_game_hooks();
  create_window();
  create_device();
  init_gui_lists();
  // The boot loader's own lists and order.
  load_logo_and_fonts();
  load_main_textures();
  load_sprites_and_layouts();

  if (is_story_page(page)) load_story_textures(page);
  // A picture that failed to load would draw as a plain white box.
  for (const auto& [name, t] : texture_registry)
    if (!t.handle) std::fprintf(stderr, "picture not loaded: %s (%s)\n", name.c_str(), t.path.c_str());
  if (!find_datafile(page)) {
    std::fprintf(stderr, "unknown layout %s\n", page.c_str());
    app_shutdown();
    return 1;
  }
  if (page == "ingame") {
    register_scene("game", nullptr, draw_map_background);
  } else {
    register_scene("menu", nullptr, draw_menu_background);
  }
  load_screen_layout(page.c_str());
  check_layout_pictures();
  if (!show_all) {
    if (page == "main_menu") open_like_main_menu();
    if (page == "settings") open_like_settings();
    if (page == "ingame") open_like_match();
  }
  for (int i = show_all ? 3 : 2; i < argc; ++i) apply_word(argv[i]);
  std::printf("showing %s\n", page.c_str());
  std::fflush(stdout);
  message_loop();
  app_shutdown();
  return 0;
}
