/*
 * Draws the budget box from the state: the fixed lines come ready from screenTexts, while the
 * current budget and the draft are built at each call.
 */
#include "Interface/Lanternfall/BudgetScreen.h"

#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/Texts.h"
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::Lanternfall {

std::string currentBudgetLine(Core::Budget budget) {
  return "  Current: " + decimalText(budget.unBudget) + " shinies";
}

namespace {

constexpr std::string_view kNewBudgetLead = "  New budget: ";

// The digits of the draft that the box can show: its line is cut at the
// border, and a digit takes one column.
std::string_view shownDraft(const std::string& draft) {
  // 72 columns less 2 for the border and 14 for the lead leave 56 digits.
  constexpr std::size_t kShown =
      static_cast<std::size_t>(budgetBoxMaxWidth - 2) - kNewBudgetLead.size();
  // The view points into the draft, which must outlive it; a longer draft shows its first 56
  // digits, a shorter one all of them.
  return std::string_view(draft).substr(0, kShown);
}

}  // namespace

std::string newBudgetLine(std::string_view draft) {
  std::string line(kNewBudgetLead);
  line += draft.empty() ? std::string_view("_") : draft;
  return line;
}

Terminal::Widget drawBudgetScreen(const AppState& state) {
  const ScreenTexts& texts = screenTexts();
  Terminal::Widget lines = Terminal::vBox({
      texts.emptyLine,
      Terminal::text(currentBudgetLine(state.asBudget)),
      texts.maxBudgetLine,
      texts.emptyLine,
      Terminal::withAttr(TUI::treeAttrSelected,
                         Terminal::text(newBudgetLine(shownDraft(state.asBudgetDraft)))),
      texts.emptyLine,
      texts.budgetHelpLine,
  });
  return Terminal::hLimit(budgetBoxMaxWidth, Terminal::borderWithLabel(texts.budgetLabel, lines));
}

}  // namespace Interface::Lanternfall
