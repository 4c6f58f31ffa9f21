/*
 * Splits a text into fixed cells in two passes: the first counts the words to size the array, the
 * second copies them. Both passes must agree on what separates words, or the copy would run past
 * the array.
 */
#include "engine/word_list.h"

namespace {
bool is_separator(char c) { return c == ' ' || c == ','; }
}  // namespace

int count_words(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (int i = 0; text[i];) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    while (text[i] && !is_separator(text[i])) ++i;
    ++n;
  }
  return n;
}

void word_list::split(const char* text) {
  // Also resets count, which serves below as the write index.
  free();
  int n = count_words(text);
  // At least one cell is allocated, so words is not null even for an empty or null text.
  words = new char[n > 0 ? n : 1][32];
  if (!text) return;
  for (int i = 0; text[i];) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    int len = 0;
    while (text[i] && !is_separator(text[i])) {
      // Index 31 stays free for the closing zero; i still advances, so the cut tail is skipped and
      // does not become a new word.
      if (len < 31) words[count][len++] = text[i];
      ++i;
    }
    words[count][len] = 0;
    ++count;
  }
}

void word_list::free() {
  delete[] words;
  words = nullptr;
  count = 0;
}
