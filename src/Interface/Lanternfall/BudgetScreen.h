#pragma once

// The budget screen: the current budget, the largest allowed, the draft
// being typed and a line of key help in one box.

#include <string>
#include <string_view>

#include "Core/Types.h"
#include "Interface/Lanternfall/AppState.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// Columns of the budget box at most, border included.
inline constexpr int budgetBoxMaxWidth = 72;

// "  Current: 51251 shinies".
std::string currentBudgetLine(Core::Budget budget);
// "  New budget: " and the draft, or "_" for an empty draft.
std::string newBudgetLine(std::string_view draft);

Terminal::Widget drawBudgetScreen(const AppState& state);

}  // namespace Interface::Lanternfall
