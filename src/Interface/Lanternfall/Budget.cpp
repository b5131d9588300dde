#include "Interface/Lanternfall/Budget.h"

#include <algorithm>

#include "Builder/Lanternfall/Manual.h"
#include "Interface/Lanternfall/ConfigFailure.h"

namespace Interface::Lanternfall {

std::string invalidBudgetText() {
  return "Invalid budget. Enter a whole number from 1 to " +
         std::to_string(Builder::Lanternfall::lfTotalCost) + ".";
}

std::string appendBudgetDigit(const std::string& draft, char digit) {
  if (draft.empty() || draft == "0") return std::string(1, digit);
  return draft + digit;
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
    if (value > Builder::Lanternfall::lfTotalCost) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

AppState enterBudgetScreen(const AppState& state) {
  AppState next = state;
  next.asScreen = Screen::BudgetScreen;
  next.asBudgetDraft = std::to_string(state.asBudget.unBudget);
  next.asStatus = std::string(budgetOpeningText);
  return next;
}

AppState typeBudgetDigit(const AppState& state, char digit) {
  AppState next = state;
  next.asBudgetDraft = appendBudgetDigit(state.asBudgetDraft, digit);
  return next;
}

AppState eraseBudgetDigit(const AppState& state) {
  AppState next = state;
  if (!next.asBudgetDraft.empty()) next.asBudgetDraft.pop_back();
  return next;
}

AppState clearBudgetDraft(const AppState& state) {
  AppState next = state;
  next.asBudgetDraft.clear();
  return next;
}

AppState cancelBudget(const AppState& state) {
  AppState next = state;
  next.asScreen = Screen::InputScreen;
  next.asBudgetDraft = std::to_string(state.asBudget.unBudget);
  next.asStatus = "Budget unchanged.  |  " + std::string(treeScreenHelp);
  return next;
}

AppState confirmBudget(const AppState& state, ConfigStore& store) {
  std::optional<std::uint32_t> budget = acceptedBudget(state.asBudgetDraft);
  if (!budget) {
    AppState refused = state;
    refused.asStatus = invalidBudgetText();
    return refused;
  }
  Config::UserConfig config = state.asConfig;
  config.budgetTickets = *budget;
  Config::SaveResult failed = store.save(config);
  AppState next = state;
  next.asScreen = Screen::InputScreen;
  next.asConfig = config;
  next.asBudget = Core::Budget{*budget};
  next.asBudgetDraft = std::to_string(*budget);
  // A failed write leaves the new budget in effect for this session alone.
  if (failed) return reportConfigFailure(next, budgetNotSavedLead("set", *budget), *failed);
  next.asStatus = "Budget set to " + std::to_string(*budget) + " shinies.  |  " +
                  std::string(treeScreenHelp);
  return next;
}

}  // namespace Interface::Lanternfall
