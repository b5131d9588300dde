#include "Interface/Lanternfall/BudgetScreen.h"

#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/Texts.h"
#include "Interface/TUI/TreeAttrs.h"

namespace Interface::Lanternfall {

std::string currentBudgetLine(Core::Budget budget) {
  return "  Current: " + decimalText(budget.unBudget) + " shinies";
}

std::string newBudgetLine(const std::string& draft) {
  return "  New budget: " + (draft.empty() ? std::string("_") : draft);
}

Terminal::Widget drawBudgetScreen(const AppState& state) {
  const ScreenTexts& texts = screenTexts();
  Terminal::Widget lines = Terminal::vBox({
      texts.emptyLine,
      Terminal::text(currentBudgetLine(state.asBudget)),
      texts.maxBudgetLine,
      texts.emptyLine,
      Terminal::withAttr(TUI::treeAttrSelected, Terminal::text(newBudgetLine(state.asBudgetDraft))),
      texts.emptyLine,
      texts.budgetHelpLine,
  });
  return Terminal::hLimit(budgetBoxMaxWidth, Terminal::borderWithLabel(texts.budgetLabel, lines));
}

}  // namespace Interface::Lanternfall
