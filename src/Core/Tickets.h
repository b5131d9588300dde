#pragma once

// Ticket arithmetic: whether a budget covers a node's cost, and what is left.

#include <optional>

#include "Core/NodeTypes.h"

namespace Core {

// True when the cost is at most the budget; a cost equal to the budget is affordable.
bool canAfford(Budget budget, TicketCost cost);

// The budget less the cost; none when the cost exceeds the budget (never wraps).
std::optional<Budget> subtractCost(Budget budget, TicketCost cost);

}  // namespace Core
