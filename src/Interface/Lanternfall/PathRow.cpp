/*
 * Formats a scored path as a row and draws the rows of both result lists through rowLine, so that
 * both mark their selection alike.
 */
#include "Interface/Lanternfall/PathRow.h"

#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/TextFit.h"
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::Lanternfall {

namespace {
constexpr long kScoreFieldWidth = 8;
}

std::string pathRowText(const Engine::ScoredPath& path) {
  // The g is added before the fit, so a score of eight or more digits pushes it out of the field.
  return padRight(roundedText(path.spScore.unScore) + "g", kScoreFieldWidth) + " " +
         decimalText(path.spPath.pathSpent.unBudget) + "sh";
}

Terminal::Widget drawPathRow(std::size_t, bool selected, const Engine::ScoredPath& path) {
  return rowLine(selected, pathRowText(path));
}

Terminal::Widget rowLine(bool selected, const std::string& text) {
  return Terminal::withAttr(selected ? TUI::treeAttrSelected : TUI::treeAttrNormal,
                            Terminal::text(text));
}

}  // namespace Interface::Lanternfall
