/*
 * Fits a text to a field by way of the tree widget's fitWidth.
 */
#include "Interface/Lanternfall/TextFit.h"

#include "Interface/TUI/TextFit.h"

namespace Interface::Lanternfall {

std::string padRight(std::string_view s, long n) {
  // The cast below would turn a negative n into a huge width.
  if (n < 1) return {};
  return TUI::fitWidth(static_cast<std::size_t>(n), std::string(s));
}

}  // namespace Interface::Lanternfall
