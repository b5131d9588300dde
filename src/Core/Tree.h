#pragma once

// The event tree: its nodes, how parents unlock them, and queries over it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Frozen.h"
#include "Core/Types.h"

namespace Core {

// One node. No equality or order: compare printable forms.
struct NodeData {
  TicketCost ndCost;
  RewardCategory ndCategory;
  RewardQty ndQty;
  NodePosition ndPosition;
  NodeMask ndParentMask;  // 0 for a root
};

using NodeTable = Frozen<std::map<NodeId, NodeData>>;

// The whole tree. Built unchecked by aggregate initialisation; every tree of
// the system comes from mkEventTree, which establishes the invariants. Copies
// share one table of nodes.
struct EventTree {
  NodeTable nodeTable;
  std::uint8_t totalNodes = 0;  // table size modulo 256
  NodeMask allMask;             // the table's ids below 32
  UnlockMode unlockMode = UnlockMode::AllParents;
};

// None for an empty list or a repeated id.
std::optional<EventTree> mkEventTree(UnlockMode mode,
                                     const std::vector<std::pair<NodeId, NodeData>>& nodes);

// ---- Unlock rules --------------------------------------------------------

// A node with these parents is unlocked by the claimed set: a root always,
// otherwise when any (AnyParent) or every (AllParents) parent is claimed.
constexpr bool parentsUnlock(UnlockMode mode, NodeMask parents, NodeMask claimed) {
  if (parents.unNodeMask == 0) return true;
  std::uint32_t claimedParents = parents.unNodeMask & claimed.unNodeMask;
  return mode == UnlockMode::AnyParent ? claimedParents != 0
                                       : claimedParents == parents.unNodeMask;
}

// The rule for one node; whether the node itself is claimed plays no part.
bool isUnlockedND(UnlockMode mode, NodeMask claimed, const NodeData& node);
// The rule under the tree's mode; false for an id the tree does not hold.
bool isUnlocked(const EventTree& tree, NodeMask claimed, NodeId id);
// The unclaimed nodes that the claimed set unlocks (ids below 32 only).
NodeMask unlockedSet(const EventTree& tree, NodeMask claimed);
// As unlockedSet, keeping only nodes whose own cost is within the budget.
NodeMask reachableFrom(const EventTree& tree, NodeMask claimed, Budget budget);

// ---- Lookups by id (none when the tree has no such node) -----------------

std::optional<NodeData> nodeData(const EventTree& tree, NodeId id);
std::optional<TicketCost> nodeCost(const EventTree& tree, NodeId id);
std::optional<RewardCategory> nodeCategory(const EventTree& tree, NodeId id);
std::optional<RewardQty> nodeQty(const EventTree& tree, NodeId id);
std::optional<NodePosition> nodePosition(const EventTree& tree, NodeId id);
std::optional<NodeMask> nodeParentMask(const EventTree& tree, NodeId id);

// ---- Whole-tree queries --------------------------------------------------

// Every id, ascending.
std::vector<NodeId> allNodeIds(const EventTree& tree);
// The ids of each row, each list in descending id order; only rows that hold nodes.
std::map<Row, std::vector<NodeId>> nodesByRow(const EventTree& tree);
// The roots (parent mask 0), ascending, wherever they are drawn.
std::vector<NodeId> row1Nodes(const EventTree& tree);
// Sum of all costs; at most 256 * 65535, so it never wraps.
std::uint32_t totalTreeCost(const EventTree& tree);

void showsPrec(int prec, const NodeData& node, std::string& out);
void showsPrec(int prec, const EventTree& tree, std::string& out);

}  // namespace Core
