#pragma once

// The tree screen's marks of nodes already owned.

#include <optional>

#include "Core/Tree.h"
#include "Interface/Lanternfall/AppState.h"

namespace Interface::Lanternfall {

// The node at position `focus` of the tree's ascending ids, the focus taken
// modulo the node count (a negative focus counts from the end); nothing for
// an empty tree.
std::optional<Core::NodeId> focusedNodeId(const Core::EventTree& tree, std::int64_t focus);

// Flips the focused node's mark in asClaimed; no unlock rule is applied and
// nothing else changes. An id of 32 or more, or an empty tree, flips nothing.
AppState togglePreOwned(AppState state);

}  // namespace Interface::Lanternfall
