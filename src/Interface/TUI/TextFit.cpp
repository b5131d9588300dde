/*
 * Keeps drawn text at a fixed width.
 */
#include "Interface/TUI/TextFit.h"

namespace Interface::TUI {

std::string fitWidth(std::size_t width, const std::string& s) {
  // Shorter text passes whole and resize fills it: "AE" at width 4 becomes "AE" and two blanks.
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string setCharAt(char c, long index, std::string s) {
  if (index >= 0 && static_cast<std::size_t>(index) < s.size()) {
    s[static_cast<std::size_t>(index)] = c;
  }
  return s;
}

}  // namespace Interface::TUI
