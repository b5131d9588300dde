#pragma once

// Claimable paths: the nodes claimable next, the exhaustive and the
// caller-pruned walks over claim sequences, and the branch-and-bound search.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Index.h"
#include "Engine/ValueFunction.h"

namespace Engine {

struct Path {
  Core::NodeMask pathClaimed;  // owned nodes included
  Core::Budget pathSpent;      // tickets spent beyond the owned nodes
  bool operator==(const Path&) const = default;
};

inline constexpr Path emptyPath{};

struct EnumerateStats {
  std::uint32_t esPruned = 0;    // states cut off by the bound
  std::uint32_t esExplored = 0;  // states that survived, one path each
  bool operator==(const EnumerateStats&) const = default;
};

// Receives the paths of a walk one at a time, in order; false stops the walk.
using PathVisitor = std::function<bool(const Path&)>;
// The caller's scoring rule of enumerateWith: claimed set and remaining tickets.
using StateRule = std::function<Core::Rational(Core::NodeMask, Core::Budget)>;

// The number of claimed nodes, over all 32 bits.
std::int64_t pathSize(const Path& path);

// The unclaimed, unlocked, affordable nodes in ascending id; a node id of 32
// or more has no bit and is never claimable.
std::vector<Core::NodeId> candidatesFor(const Core::EventTree& tree, Core::NodeMask claimed,
                                        Core::Budget remaining);

// Every claim sequence from nothing within the budget, depth first in
// pre-order, a set once per claim order; no pruning.
void enumerateAll(const Core::EventTree& tree, Core::Budget budget, const PathVisitor& visit);

// As enumerateAll, but a state whose rule value (claimed set, remaining
// tickets) is below the threshold yields nothing, nor does anything beyond it.
void enumerateWith(const Core::EventTree& tree, Core::Budget budget, const StateRule& rule,
                   const Core::Rational& threshold, const PathVisitor& visit);

// Every set claimable on top of the owned set within the budget, each once
// (nodes added in ascending id), depth first in pre-order, cutting every state
// whose bound falls below the greedy score times the factor.
std::pair<std::vector<Path>, EnumerateStats> enumerateIndexed(
    const NodeIndex& index, const Core::EventTree& tree, const ValueFunction& value,
    const Core::Rational& arcEnergy, const Core::Rational& factor, Core::NodeMask owned,
    Core::Budget budget);

void showsPrec(int prec, const Path& path, std::string& out);
void showsPrec(int prec, const EnumerateStats& stats, std::string& out);

}  // namespace Engine
