#pragma once
// The texture lists of the story pages ("data\story\*.dat"): only the first
// line counts, a list of picture names loaded from and released under
// "tex\story\".
#include <string>
#include <string_view>

struct story_list {
  bool read = false;  // the file opened and gave at least one character
  std::string names;  // the names taken, comma separated; may be empty
};

// A name is taken only when it is 1 to 31 letters, digits, '_' or '-', so that
// no name from a list file can reach outside the story pictures' folder.
bool story_name_allowed(std::string_view word);

// The first line of a file's bytes, read as the game reads it: at most 255
// characters, through the first line end, up to the first zero byte. The line
// end is dropped before the names are split at commas and blanks; a name that
// is not allowed is left out and the others are kept.
story_list parse_story_list(std::string_view file_bytes);

// The list file at that program path; read stays false when it does not open
// or is empty.
story_list read_story_list(const char* path);
