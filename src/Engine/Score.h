#pragma once

// Path scoring: the value of the claimed nodes plus the leftover-ticket
// bonus, and that total per ticket of the run's budget.

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Enumerate.h"
#include "Engine/ValueFunction.h"

namespace Engine {

struct ScoredPath {
  Path spPath;
  Core::Score spScore;            // total value, leftover bonus included
  Core::Efficiency spEfficiency;  // total value over the run's budget
  bool operator==(const ScoredPath&) const = default;
};

// The value of the claimed nodes of the tree (ids below 32 with their bit set).
Core::Score scorePath(const Core::EventTree& tree, const ValueFunction& value, const Path& path);
// scorePath plus every unspent ticket of the budget at 1/20 of the arc-energy value.
Core::Score totalPathValue(const Core::EventTree& tree, const ValueFunction& value,
                           const Core::Rational& arcEnergy, Core::Budget budget, const Path& path);
// The total value over the budget; none when the budget is 0.
std::optional<Core::Efficiency> pathEfficiency(const Core::EventTree& tree,
                                               const ValueFunction& value,
                                               const Core::Rational& arcEnergy,
                                               Core::Budget budget, const Path& path);
// Scores the paths in their order, dropping emptyPath, and every path when
// the budget is 0.
std::vector<ScoredPath> scoredPaths(const Core::EventTree& tree, const ValueFunction& value,
                                    const Core::Rational& arcEnergy, Core::Budget budget,
                                    const std::vector<Path>& paths);

// Orderings that put the higher score (efficiency) first; no second key.
std::strong_ordering compareScoredByValue(const ScoredPath& a, const ScoredPath& b);
std::strong_ordering compareScoredByEfficiency(const ScoredPath& a, const ScoredPath& b);

void showsPrec(int prec, const ScoredPath& path, std::string& out);

}  // namespace Engine
