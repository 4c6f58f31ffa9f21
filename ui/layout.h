#pragma once
#include <string>

// Screens described by ".s" layout files: one block per element, in file order.

// Appends the elements of the layout registered under that short name; the
// caller empties the screen first. An unknown or unreadable file creates nothing.
void load_screen_layout(const char* name);

// The label text rules: '_' a blank, '|' a line break, '^' removed and the next
// character kept as it is.
void substitute_label_text(std::string& text);
