/*
 * Subtracts a cost only after canAfford accepts it: budget 5 less cost 5 leaves 0, while cost 6
 * gives none.
 */
#include "Core/Tickets.h"

#include <cstdint>

namespace Core {

bool canAfford(Budget budget, TicketCost cost) {
  return std::uint32_t{cost.unTicketCost} <= budget.unBudget;
}

std::optional<Budget> subtractCost(Budget budget, TicketCost cost) {
  if (!canAfford(budget, cost)) return std::nullopt;
  return Budget{budget.unBudget - cost.unTicketCost};
}

}  // namespace Core
