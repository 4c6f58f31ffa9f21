#include "screens/profiles_panel.h"

#include <cstddef>
#include <string>

#include "engine/settings_values.h"
#include "engine/sound.h"
#include "screens/main_menu.h"
#include "screens/profile_files.h"
#include "screens/settings_file.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace {

constexpr size_t name_edits = 10;
const char* const menu_buttons[] = {"change", "game", "survive", "settings", "scores", "exit"};

// A new name is being typed: set by "new", ended by "apply" or the panel's closing.
bool entering_name = false;

void click() { play_sound("click.ogg", sound_volume, false); }

// Name edit i, or null where the menu has none (from the eleventh profile on):
// the panel never writes into the stand-by edit.
edit* name_edit(size_t i) {
  if (i >= name_edits) return nullptr;
  edit* e = find_edit(("edit" + std::to_string(i)).c_str());
  return e == &null_edit() ? nullptr : e;
}

size_t profile_count() { return profile_names.size(); }

std::string current_name() {
  if (current_profile < 0 || static_cast<size_t>(current_profile) >= profile_count()) return {};
  return profile_names[static_cast<size_t>(current_profile)];
}

// The listed name whose edit has the focus, or -1.
int32_t focused_profile() {
  for (size_t i = 0; i < profile_count(); ++i)
    if (edit* e = name_edit(i); e && focused_edit == e) return static_cast<int32_t>(i);
  return -1;
}

void list_name(size_t i) {
  if (edit* e = name_edit(i)) e->set_text((profile_names[i] + " ").c_str());
}

void hide_best_times_panel() {
  for (int i = 0; i < 10; ++i) {
    find_label(("sc" + std::to_string(i)).c_str())->hide_now();
    find_label(("sct" + std::to_string(i)).c_str())->hide_now();
  }
  for (const char* n : {"sc_bg", "sc_lightsA", "sc_lightsB"}) find_image(n)->hide_now();
}

// The typed name without its caret slot; empty when none was typed.
std::string typed_name() {
  edit* e = name_edit(profile_count());
  if (!e || e->text.empty()) return {};
  return e->text.substr(0, e->text.size() - 1);
}

}  // namespace

void open_profiles_panel() {
  click();
  focused_edit = nullptr;
  entering_name = false;
  hide_best_times_panel();
  find_image("empty_bg")->fade_in();
  find_image("profiles_bg")->fade_in();
  find_label("prompt")->fade_in();
  bool has_current = current_profile != -1;
  if (has_current) find_button("new")->fade_in();
  find_button("apply")->fade_in();
  if (has_current) {
    find_button("del")->fade_in();
    find_button("cancel")->fade_in();
  }
  for (const char* b : menu_buttons) find_button(b)->disable();
  for (size_t i = 0; i < profile_count(); ++i) {
    if (edit* e = name_edit(i)) e->fade_in();
    list_name(i);
  }
  if (!has_current) on_profile_new();
}

void on_profile_new() {
  click();
  entering_name = true;
  // With ten profiles there is no field left: nothing shows and no listed name
  // keeps the focus.
  edit* e = name_edit(profile_count());
  if (e) {
    e->set_text(" ");
    e->enable();
    e->show_now();
    e->on_click = on_profile_apply;
    e->accepts = profile_name_char_allowed;  // what it shows can be applied
  }
  focused_edit = e;
  find_button("del")->on_click = nullptr;
  find_button("new")->on_click = nullptr;
}

void on_profile_apply() {
  click();
  int32_t chosen = focused_profile();
  if (chosen >= 0) {
    // The settings in force stay; they go into this profile's file at the next save.
    select_profile(chosen);
    find_label("name")->text = current_name();
  } else if (entering_name) {
    std::string name = typed_name();
    if (!profile_name_allowed(name)) return;  // nothing typed, or a name no file can carry
    add_profile(name);
    save_profile_settings();
    if (edit* e = name_edit(profile_count() - 1)) e->disable();
    find_label("name")->text = name;
    entering_name = false;
  }
  recheck_continue();
  save_profiles();
  close_profiles_panel();
}

void on_delete_profile() {
  click();
  if (profile_count() <= 1) return;
  int32_t chosen = focused_profile();
  if (chosen < 0) return;
  delete_profile(chosen);
  recheck_continue();
  find_label("name")->text = current_name();
  for (size_t j = 0; j < profile_count(); ++j) {
    if (edit* e = name_edit(j)) e->show_now();
    list_name(j);
  }
  focused_edit = name_edit(0);
  if (edit* e = name_edit(profile_count())) {
    e->disable();
    e->hide_now();
  }
}

void close_profiles_panel() {
  click();
  for (const char* n : {"empty_bg", "profiles_bg"}) find_image(n)->fade_out();
  find_label("prompt")->fade_out();
  for (const char* n : {"new", "apply", "del", "cancel"}) find_button(n)->fade_out();
  for (const char* b : menu_buttons) find_button(b)->enable();
  for (size_t i = 0; i <= profile_count(); ++i)
    if (edit* e = name_edit(i)) e->fade_out();
  if (edit* e = name_edit(profile_count())) e->disable();
  find_button("del")->on_click = on_delete_profile;
  find_button("new")->on_click = on_profile_new;
  entering_name = false;
}
