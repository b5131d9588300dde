/*
 * Wraps the constant strings in widgets on the first call of screenTexts and hands out that same
 * set afterwards.
 */
#include "Interface/Lanternfall/Texts.h"

#include <string>

#include "Interface/TUI/TreeAttrs.h"

namespace Interface::Lanternfall {

namespace {

Terminal::Widget line(std::string_view s) { return Terminal::text(std::string(s)); }

ScreenTexts buildScreenTexts() {
  // The values are matched to the fields of ScreenTexts by position; all are widgets, so a swapped
  // pair would still compile.
  return ScreenTexts{
      line(spineGroupsLabel),
      line(pathsLabel),
      line(treeLabel),
      line(budgetLabel),
      line(weightsLabel),
      line(devLogLabel),
      line(""),
      line(maxBudgetLine),
      line(budgetHelpLine),
      Terminal::withAttr(TUI::treeAttrLocked, line(weightSeparatorLine)),
  };
}

}  // namespace

const ScreenTexts& screenTexts() {
  static const ScreenTexts texts = buildScreenTexts();
  return texts;
}

}  // namespace Interface::Lanternfall
