#pragma once

// The greedy incumbent: a quick feasible fill of the budget.

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/ValueFunction.h"

namespace Engine {

// Leftover tickets are worth this share of the arc-energy value each.
inline const Core::Rational& leftoverRate() {
  static const Core::Rational rate = Core::ratio(1, 20);
  return rate;
}

// From the owned set, claims the claimable node of best own value per own
// ticket (0 for a free node; ties to the highest id) while one fits; the
// claimed values plus the leftover tickets at 1/20 of the arc-energy value.
// Owned nodes add nothing and cost nothing; ids of 32 or more are never claimed.
Core::Rational greedyScore(const Core::EventTree& tree, const ValueFunction& value,
                           const Core::Rational& arcEnergy, Core::NodeMask owned,
                           Core::Budget budget);

}  // namespace Engine
