#pragma once

// The Lanternfall event: its static table of 18 reward nodes, the event tree
// built from it under the all-parents rule, and the value of a node under a
// weight map. Every value is built once, on first use, and shared read-only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Tree.h"
#include "Core/Types.h"

namespace Builder::Lanternfall {

inline constexpr Core::RewardCategory modestGem = Core::TinkersGem(Core::TomeTier::Modest);
inline constexpr Core::RewardCategory megaGem = Core::TinkersGem(Core::TomeTier::Mega);

inline constexpr std::uint8_t lfNodeCount = 18;
// Stored, not summed from the table; a test holds the two equal.
inline constexpr std::uint32_t lfTotalCost = 67251;

// The node table in ascending id order.
const std::vector<std::pair<Core::NodeId, Core::NodeData>>& lfNodes();
const std::map<Core::NodeId, Core::NodeData>& lfNodeMap();

// mkEventTree of AllParents and lfNodes.
const std::optional<Core::EventTree>& lfTree();
// The tree of lfTree; stops with a program error if the table was rejected.
const Core::EventTree& lfTreeUnsafe();
// The tree held by a build result, or the program error of a malformed table.
const Core::EventTree& requireStaticTree(const std::optional<Core::EventTree>& built);

// The weight of the node's category times its quantity, priced from the
// static table whatever tree the caller works on; 0 for an unknown id.
Core::Weight lfValueFunction(const Core::WeightMap& weights, Core::NodeId id);
// lfValueFunction with the weights bound, as the engine takes a value function.
std::function<Core::Rational(Core::NodeId)> lfValueFunctionFor(Core::WeightMap weights);

}  // namespace Builder::Lanternfall
