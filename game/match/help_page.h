#pragma once
// A tutorial page file (plain text): a head of three values (the mode, the name
// of the image to point at, the glyph height of the text), then the body between
// '<' and '>'. Blanks and line breaks separate the head values and are skipped
// after the '<'; a line break inside the body is a line break on screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The page's buffers: a longer image name or body is cut at these lengths.
constexpr size_t help_image_max = 63;
constexpr size_t help_body_max = 255;

struct help_page {
  int32_t mode = 0;  // 1 close, 2 next page, 3 tutorial off; others: no continue button
  std::string image;
  float glyph_height = 0;
  std::string body;
};

// Reads a page from an open file. A head value that is missing or not a number
// reads as 0 (an empty name); a file without '<' has an empty body, and one
// without '>' takes its body to the end of the file.
help_page read_help_page(std::FILE* file);
