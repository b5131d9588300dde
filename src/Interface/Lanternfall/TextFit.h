#pragma once

// Fixed-width text fields: cut on the right or filled with blanks. Texts are
// UTF-8 and counted in characters (code points); a stray byte counts as one.

#include <cstddef>
#include <string>
#include <string_view>

namespace Interface::Lanternfall {

// Exactly n characters: the first n of s, then blanks when s is shorter.
// Empty for n below 1.
std::string padRight(std::string_view s, long n);

// The same field rule, under the name the tree widget uses.
std::string fitWidth(long n, std::string_view s);

// s with its character at the 0-based index i replaced by c; s unchanged when
// i lies outside it. The length in characters never changes.
std::string setCharAt(char c, long i, std::string_view s);

}  // namespace Interface::Lanternfall
