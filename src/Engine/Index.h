#pragma once

// The node index: each node's own cost and the ancestor chain it needs, and
// what a node costs and brings together with the unclaimed part of its chain.

#include <cstdint>
#include <map>
#include <string>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Core/Types.h"
#include "Engine/Mask.h"
#include "Engine/ValueFunction.h"

namespace Engine {

struct NodeEntry {
  std::uint32_t neCost = 0;  // the node's own cost, never its chain's
  Core::NodeMask neChainMask;
  bool operator==(const NodeEntry&) const = default;
};

struct NodeIndex {
  std::map<Core::NodeId, NodeEntry> niEntries;
  bool operator==(const NodeIndex&) const = default;
};

// The effective cost of a node the index does not hold.
inline constexpr std::uint32_t kMissingNodeCost = 4294967295u;

// One entry per node of the table. Under AnyParent a node whose parents are
// all of id 28 or more has no chain: fails with "minimumBy: empty structure".
NodeIndex buildIndex(const Core::EventTree& tree);

// Own cost plus the costs of the unclaimed chain members (wrapping on 32 bits).
std::uint32_t nodeEffCost(const NodeIndex& index, Core::NodeMask claimed, Core::NodeId node);
// Own value plus the values of the unclaimed chain members.
Core::Rational nodeEffValue(const NodeIndex& index, const ValueFunction& value,
                            Core::NodeMask claimed, Core::NodeId node);
// Effective value per ticket of effective cost; 0 when that cost is 0.
Core::Rational nodeAdjustedEff(const NodeIndex& index, const ValueFunction& value,
                               Core::NodeMask claimed, Core::NodeId node);

void showsPrec(int prec, const NodeEntry& entry, std::string& out);
void showsPrec(int prec, const NodeIndex& index, std::string& out);

}  // namespace Engine
