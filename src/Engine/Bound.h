#pragma once

// The optimistic bound of a partial path.

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Index.h"
#include "Engine/ValueFunction.h"

namespace Engine {

// Every unclaimed node whose effective cost fits the remaining tickets is an
// item of its effective value and cost, locked or not; the items, best value
// per ticket first (stable), fill a fractional knapsack of the remaining
// tickets, and all remaining tickets are added at 1/20 of the arc-energy value.
Core::Rational indexUpperBound(const NodeIndex& index, const Core::EventTree& tree,
                               const ValueFunction& value, const Core::Rational& arcEnergy,
                               Core::NodeMask claimed, Core::Budget remaining);

}  // namespace Engine
