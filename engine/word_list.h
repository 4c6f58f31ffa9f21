#pragma once
// Comma- and blank-separated name lists such as "star_111u, star_121u".

int count_words(const char* text);

struct word_list {
  char (*words)[32] = nullptr;  // one zero-terminated word per cell
  int count = 0;

  word_list() = default;
  word_list(const word_list&) = delete;
  word_list& operator=(const word_list&) = delete;
  ~word_list() { free(); }

  // Words over 31 characters are cut to 31; the rest of the list is kept.
  void split(const char* text);
  void free();
};
