#pragma once
// The in-game texts: the two tooltip templates (data, formatted by the
// tooltips) and the lines of "data\strings.s".
#include <cstdint>
#include <cstdio>

constexpr int32_t template_size = 256;
constexpr int32_t string_slot_count = 30;
constexpr int32_t string_slot_size = 64;
constexpr int32_t string_read_limit = 31;  // characters per read, line break included

extern char towerhelp_format[template_size];
extern char towerhelp_short_format[template_size];
extern char strings_table[string_slot_count][string_slot_size];

// The whole file into a template, cut at 255 characters. A file that cannot
// be opened leaves the template as it was.
void load_template(const char* program_path, char (&out)[template_size]);

// Slot after slot of at most 31 characters each; a longer line spills into the
// next slot. At most 30 slots.
void read_strings(std::FILE* file);
