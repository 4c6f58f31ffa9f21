/*
 * Looks up and builds the entries of a section and loads the settings file into the shared one.
 * Lookups walk the lists in order, so the first of several equal names wins, and they return
 * references into the section.
 */
#include "engine/sfile.h"

#include <strings.h>

#include "platform/files.h"

sfile_section settings_section;

namespace {

// The first character must match exactly; the rest ignores case.
bool key_matches(const std::string& name, const char* key) {
  return name[0] == key[0] && strcasecmp(name.c_str(), key) == 0;
}

std::string bounded_name(const char* key) {
  std::string s = key ? key : "";
  if (s.size() > sfile_name_limit) s.resize(sfile_name_limit);
  return s;
}

}  // namespace

const sfile_value& sfile_section::value(const char* key) const {
  if (!key) return default_value;
  for (const sfile_entry& e : entry_list)
    if (key_matches(e.name, key)) return e.value;
  return default_value;
}

// The first table of that name decides. With 2 rows of 3 columns but only 5 cells read, row 1,
// column 2 is index 5 and gives the default.
const sfile_value& sfile_section::cell(const char* table, int row, int col) const {
  if (!table) return default_value;
  for (const sfile_table& t : table_list) {
    if (!key_matches(t.name, table)) continue;
    if (row < 0 || row >= t.rows || col < 0 || col >= t.cols) return default_value;
    // A table whose cells ran short reads the missing ones as the default.
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(t.cols) + static_cast<size_t>(col);
    return index < t.cells.size() ? t.cells[index] : default_value;
  }
  return default_value;
}

// Only ival is set; fval stays 0.
void sfile_section::add_int(const char* key, int32_t v) {
  sfile_entry e;
  e.name = bounded_name(key);
  e.value.ival = v;
  e.value.type = sfile_int;
  entry_list.push_back(std::move(e));
}

void sfile_section::add_float(const char* key, float v) {
  sfile_entry e;
  e.name = bounded_name(key);
  e.value.fval = v;
  e.value.type = sfile_float;
  entry_list.push_back(std::move(e));
}

void sfile_section::clear() {
  // Swapping with an empty temporary also gives back the memory.
  std::vector<sfile_entry>().swap(entry_list);
  std::vector<sfile_table>().swap(table_list);
}

sfile_section init_profile_section() {
  sfile_section s;
  s.set_name("profile");
  return s;
}

int load_settings_file(const std::string& path) {
  // Cleared before opening, so a missing file leaves no old settings behind.
  settings_section.clear();
  std::FILE* f = platform::open_file(path, "r");
  if (!f) return 0;
  int result = settings_section.read_settings(f);
  std::fclose(f);
  return result;
}
