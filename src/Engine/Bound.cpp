/*
 * Bounds a partial path by relaxing it: each affordable unclaimed node becomes an item regardless
 * of locks, and the sorted items go to a fractional knapsack.
 */
#include "Engine/Bound.h"

#include <algorithm>
#include <vector>

#include "Engine/Greedy.h"
#include "Engine/Knapsack.h"

namespace Engine {

Core::Rational indexUpperBound(const NodeIndex& index, const Core::EventTree& tree,
                               const ValueFunction& value, const Core::Rational& arcEnergy,
                               Core::NodeMask claimed, Core::Budget remaining) {
  std::vector<KnapsackItem> items;
  for (const auto& entry : tree.nodeTable) {
    Core::NodeId id = entry.first;
    if ((claimed.unNodeMask & Core::nodeBit(id)) != 0) continue;
    std::uint32_t cost = nodeEffCost(index, claimed, id);
    if (cost > remaining.unBudget) continue;
    Core::Rational itemValue = nodeEffValue(index, value, claimed, id);
    // A free node gets ratio 0, which avoids dividing by zero and sorts it behind items of
    // positive ratio.
    Core::Rational ratio =
        cost == 0 ? Core::Rational() : itemValue / Core::Rational(static_cast<long>(cost));
    items.push_back(KnapsackItem{std::move(ratio), std::move(itemValue), cost});
  }
  std::stable_sort(items.begin(), items.end(), [](const KnapsackItem& a, const KnapsackItem& b) {
    return a.ratio > b.ratio;
  });
  Core::Rational tickets(static_cast<long>(remaining.unBudget));
  // Tickets offered to the knapsack are counted again here: 40 remaining at an arc energy of 3 add
  // 40 * 1/20 * 3 = 6.
  return fractionalKnapsack(tickets, items) + tickets * leftoverRate() * arcEnergy;
}

}  // namespace Engine
