/*
 * Lets the user edit the budget as text and turns it into a number only on confirming. Typing and
 * erasing touch the draft alone, so a cancel has no budget to undo: it rewrites the draft from
 * asBudget. A confirmed draft goes through acceptedBudget, then the store, and then into asConfig
 * and asBudget together, which keeps the two equal.
 */
#include "Interface/Lanternfall/Budget.h"

#include <algorithm>
#include <utility>

#include "Builder/Lanternfall/Manual.h"
#include "Interface/Lanternfall/ConfigFailure.h"

namespace Interface::Lanternfall {

std::string invalidBudgetText() {
  return "Invalid budget. Enter a whole number from 1 to " +
         std::to_string(Builder::Lanternfall::lfTotalCost) + ".";
}

std::string appendBudgetDigit(std::string draft, char digit) {
  // Typing 5 after a lone 0 gives "5" instead of "05".
  if (draft == "0") draft.clear();
  draft.push_back(digit);
  return draft;
}

std::optional<std::uint32_t> acceptedBudget(const std::string& draft) {
  if (draft.empty() || !std::all_of(draft.begin(), draft.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return std::nullopt;
  }
  // Any value of the draft, however long, is compared without overflow.
  std::uint64_t value = 0;
  for (char c : draft) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so value is at most 67251 before the next one and at most 672519
    // after it; a draft of 67252 is refused at its fifth digit.
    if (value > Builder::Lanternfall::lfTotalCost) return std::nullopt;
  }
  // Drafts such as "0" or "000" pass the digit test and are refused here.
  if (value < 1) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

AppState enterBudgetScreen(AppState state) {
  state.asScreen = Screen::BudgetScreen;
  state.asBudgetDraft = std::to_string(state.asBudget.unBudget);
  state.asStatus = std::string(budgetOpeningText);
  return state;
}

AppState typeBudgetDigit(AppState state, char digit) {
  state.asBudgetDraft = appendBudgetDigit(std::move(state.asBudgetDraft), digit);
  return state;
}

AppState eraseBudgetDigit(AppState state) {
  if (!state.asBudgetDraft.empty()) state.asBudgetDraft.pop_back();
  return state;
}

AppState clearBudgetDraft(AppState state) {
  state.asBudgetDraft.clear();
  return state;
}

AppState cancelBudget(AppState state) {
  state.asScreen = Screen::InputScreen;
  state.asBudgetDraft = std::to_string(state.asBudget.unBudget);
  state.asStatus = "Budget unchanged.  |  " + std::string(treeScreenHelp);
  return state;
}

AppState confirmBudget(AppState state, ConfigStore& store) {
  std::optional<std::uint32_t> budget = acceptedBudget(state.asBudgetDraft);
  if (!budget) {
    state.asStatus = invalidBudgetText();
    return state;
  }
  Config::UserConfig config = state.asConfig;
  config.budgetTickets = *budget;
  Config::SaveResult failed = store.save(config);
  // Read after the save, which sets it anew, and before the failure branch, because a save can
  // keep the old file and then still fail to write.
  const std::optional<std::string> kept = store.keptFile();
  state.asScreen = Screen::InputScreen;
  state.asConfig = std::move(config);
  state.asBudget = Core::Budget{*budget};
  state.asBudgetDraft = std::to_string(*budget);
  // Logged before the failure, so that the newer failure entries end up in front of it.
  if (kept) state = logKeptFile(std::move(state), *kept);
  // A failed write leaves the new budget in effect for this session alone.
  if (failed) {
    return reportConfigFailure(std::move(state), budgetNotSavedLead("set", *budget), *failed);
  }
  state.asStatus = "Budget set to " + std::to_string(*budget) + " shinies." +
                   (kept ? keptFileNote(*kept) : std::string()) + "  |  " +
                   std::string(treeScreenHelp);
  return state;
}

}  // namespace Interface::Lanternfall
