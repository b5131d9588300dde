/*
 * Scores one greedy claim sequence, rescanning the whole node table after each claim because a
 * claim may unlock nodes or use up tickets.
 */
#include "Engine/Greedy.h"

#include <optional>

#include "Engine/Mask.h"

namespace Engine {

namespace {

struct Pick {
  Core::NodeId id;
  Core::Rational efficiency;
};

Core::Rational ownEfficiency(const ValueFunction& value, Core::NodeId id, std::uint32_t cost) {
  if (cost == 0) return Core::Rational();
  return value(id) / Core::Rational(static_cast<long>(cost));
}

// The best candidate of one pass, or none when nothing is claimable.
std::optional<Pick> bestCandidate(const Core::EventTree& tree, const ValueFunction& value,
                                  std::uint32_t claimed, std::uint32_t remaining) {
  std::optional<Pick> best;
  for (const auto& [id, node] : tree.nodeTable) {
    std::uint32_t bit = Core::nodeBit(id);
    std::uint32_t cost = node.ndCost.unTicketCost;
    // A node without a bit could not be marked as claimed, so greedyScore would pick it over and
    // over; a free one would keep its loop from ending.
    if (bit == 0 || (claimed & bit) != 0 || cost > remaining) continue;
    if (!Core::isUnlockedND(tree.unlockMode, Core::NodeMask{claimed}, node)) continue;
    Core::Rational efficiency = ownEfficiency(value, id, cost);
    // Ids ascend and an equal efficiency replaces the current best: of nodes 3 and 7, both at 2,
    // node 7 wins.
    if (!best || !(best->efficiency > efficiency)) best = Pick{id, std::move(efficiency)};
  }
  return best;
}

}  // namespace

Core::Rational greedyScore(const Core::EventTree& tree, const ValueFunction& value,
                           const Core::Rational& arcEnergy, Core::NodeMask owned,
                           Core::Budget budget) {
  std::uint32_t claimed = owned.unNodeMask;
  std::uint32_t remaining = budget.unBudget;
  Core::Rational total;
  while (std::optional<Pick> pick = bestCandidate(tree, value, claimed, remaining)) {
    total += value(pick->id);
    claimed |= Core::nodeBit(pick->id);
    // Cannot wrap, as bestCandidate returns only nodes that cost at most the remaining tickets.
    remaining -= tree.nodeTable.at(pick->id).ndCost.unTicketCost;
  }
  return total + Core::Rational(static_cast<long>(remaining)) * leftoverRate() * arcEnergy;
}

}  // namespace Engine
