/*
 * Selects nodes in two passes: the first keeps the entries costlier than the mean and sums their
 * adjusted efficiencies, the second marks those above the mean of that smaller group. The second
 * pass has to wait for the complete sum.
 */
#include "Engine/Spine.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/ValueCache.h"

namespace Engine {

Core::NodeMask buildSpineMask(const NodeIndex& index, const ValueFunction& value,
                              Core::NodeMask owned) {
  // With n entries, a cost is above the mean when cost x n exceeds the sum.
  std::uint64_t entries = index.niEntries.size();
  std::uint64_t costSum = 0;
  for (const auto& entry : index.niEntries) costSum += entry.second.neCost;

  ValueCache cache(value);
  // Chains overlap, so the same ids are asked for repeatedly; the wrapper routes these calls
  // through the cache, which must outlive it.
  ValueFunction cached = [&cache](Core::NodeId id) { return cache(id); };
  std::vector<std::pair<Core::NodeId, Core::Rational>> candidates;
  Core::Rational efficiencySum;
  for (const auto& [id, entry] : index.niEntries) {
    // Costs 1, 2 and 6 sum to 9: 6 x 3 = 18 passes, 2 x 3 = 6 does not. Equal costs leave no
    // candidates and an empty mask.
    if (entry.neCost * entries <= costSum) continue;
    candidates.emplace_back(id, nodeAdjustedEff(index, cached, owned, id));
    efficiencySum += candidates.back().second;
  }

  Core::NodeMask spine = Core::emptyMask;
  Core::Rational count(static_cast<long>(candidates.size()));
  for (const auto& [id, efficiency] : candidates) {
    if (efficiency * count > efficiencySum) spine.unNodeMask |= Core::nodeBit(id);
  }
  return spine;
}

}  // namespace Engine
