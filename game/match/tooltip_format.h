#pragma once
// Fills a tooltip template read from a data file. The template is never a
// printf format: only %d or %i for the next number and %s for the next text
// (with flags, a width and a precision of digits) take an argument, in order,
// numbers first, each rebuilt and filled on its own. Every other conversion
// (%n, %*, a length modifier, the flag #, a type that is not the next
// argument's, one past the last argument) stays in the text as written. The
// result holds at most tooltip_max_chars characters.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr std::size_t tooltip_max_chars = 255;
// A width or precision above this is shown as written rather than padded.
constexpr int32_t tooltip_max_field = 255;

// A null text reads as empty.
std::string format_tooltip(std::string_view pattern, std::span<const int32_t> numbers,
                           std::span<const char* const> texts);
