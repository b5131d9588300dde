#pragma once

// Fixed-width text helpers of the tree drawing.

#include <cstddef>
#include <string>

namespace Interface::TUI {

// The first `width` characters of `s`, filled with blanks on the right to
// exactly `width` characters; a width below 1 gives the empty text.
std::string fitWidth(std::size_t width, const std::string& s);

// `s` with the character at `index` replaced by `c`; unchanged when the
// index lies outside the text.
std::string setCharAt(char c, long index, std::string s);

}  // namespace Interface::TUI
