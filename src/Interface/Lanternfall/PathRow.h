#pragma once

// The text of a path row, and the one-line drawing both result lists give a row.

#include <cstddef>
#include <string>

#include "Engine/Score.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// The rounded score followed by "g", cut or filled to 8 characters, a blank,
// the tickets spent and "sh": "20g      33200sh".
std::string pathRowText(const Engine::ScoredPath& path);

// One line of pathRowText, in "tree.selected" for the selected row and
// "tree.normal" otherwise; the index is not used.
Terminal::Widget drawPathRow(std::size_t index, bool selected, const Engine::ScoredPath& path);

// A list row: the text on one line, under "tree.selected" when selected and
// "tree.normal" otherwise.
Terminal::Widget rowLine(bool selected, const std::string& text);

}  // namespace Interface::Lanternfall
