/*
 * Loads text files into fixed global arrays, keeping each entry zero-terminated within its size.
 */
#include "game/balance/game_texts.h"

#include <cstring>

#include "platform/files.h"

char towerhelp_format[template_size];
char towerhelp_short_format[template_size];
char strings_table[string_slot_count][string_slot_size];

void load_template(const char* program_path, char (&out)[template_size]) {
  std::FILE* f = platform::open_file(program_path, "rt");
  if (!f) return;
  std::size_t n = std::fread(out, 1, template_size - 1, f);
  out[n] = '\0';
  std::fclose(f);
}

void read_strings(std::FILE* file) {
  for (int32_t slot = 0; slot < string_slot_count; ++slot) {
    char* s = strings_table[slot];
    // fgets stores at most 31 characters plus the zero. A 40-character line fills one slot and
    // puts 9 characters in the next; a line of exactly 31 leaves its break to make the next slot
    // empty. At the end of the file the remaining slots keep their old text.
    if (!std::fgets(s, string_read_limit + 1, file)) break;
    if (char* end = std::strchr(s, '\n')) *end = '\0';
  }
}
