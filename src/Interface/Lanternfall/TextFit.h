#pragma once

// Fixed-width text fields of the list rows and weight values: cut on the
// right or filled with blanks. The tree widget's fitWidth and setCharAt are
// in Interface/TUI/TextFit.h.

#include <string>
#include <string_view>

namespace Interface::Lanternfall {

// Exactly n characters: the first n of s, then blanks when s is shorter.
// Empty for n below 1.
std::string padRight(std::string_view s, long n);

}  // namespace Interface::Lanternfall
