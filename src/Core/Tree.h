#pragma once

// The event tree: its nodes, how parents unlock them, and queries over it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The whole tree. Built unchecked by aggregate initialisation; every tree of
// the system comes from mkEventTree, which establishes the invariants.
struct EventTree {
  std::map<NodeId, NodeData> nodeTable;
  std::uint8_t totalNodes = 0;  // table size modulo 256
  NodeMask allMask;             // the table's ids below 32
  UnlockMode unlockMode = UnlockMode::AllParents;
};

// None for an empty list or a repeated id.
std::optional<EventTree> mkEventTree(UnlockMode mode,
                                     const std::vector<std::pair<NodeId, NodeData>>& nodes);

void showsPrec(int prec, const NodeData& node, std::string& out);
void showsPrec(int prec, const EventTree& tree, std::string& out);

}  // namespace Core
