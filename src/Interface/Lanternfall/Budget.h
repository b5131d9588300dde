#pragma once

// The budget screen: editing the draft, cancelling, and confirming a new
// ticket budget, which is then written to the configuration file.

#include <optional>
#include <string>
#include <string_view>

#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/ConfigStore.h"

namespace Interface::Lanternfall {

inline constexpr std::string_view budgetOpeningText =
    "Enter Shiny budget  |  digits: type  Enter: confirm  Esc: cancel";

// "Invalid budget. Enter a whole number from 1 to 67251."
std::string invalidBudgetText();

// The draft with a digit typed: a lone 0 or an empty draft becomes the digit.
// A draft moved in is extended in place, so a digit costs the same however
// long the draft is.
std::string appendBudgetDigit(std::string draft, char digit);

// The budget a draft holds when it is a whole number from 1 to lfTotalCost.
std::optional<std::uint32_t> acceptedBudget(const std::string& draft);

// From the tree screen: the draft starts with the current budget.
AppState enterBudgetScreen(AppState state);
AppState typeBudgetDigit(AppState state, char digit);
AppState eraseBudgetDigit(AppState state);
AppState clearBudgetDraft(AppState state);
// Back to the tree screen, the typed digits dropped, nothing written.
AppState cancelBudget(AppState state);
// Refuses an invalid draft in the status line; otherwise saves the
// configuration with the new budget and returns to the tree screen with the
// budget in effect. A failed save is named in the status line and written in
// full to the developer log; so is the name under which the save kept the
// file that had failed to load.
AppState confirmBudget(AppState state, ConfigStore& store);

}  // namespace Interface::Lanternfall
