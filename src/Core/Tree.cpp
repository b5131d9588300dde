/*
 * Builds the event tree from a list of nodes and answers queries over it. mkEventTree rejects
 * unusable lists, then fills the table, the mask of ids and the node count together, so that they
 * agree. Queries take the claimed set as an argument and leave the tree unchanged. The set queries
 * share one walk over the table and differ in their predicate; the lookups share one search and
 * differ in the field they pick.
 */
#include "Core/Tree.h"

#include <set>
#include <type_traits>

#include "Core/NodeMask.h"

namespace Core {

namespace {

// Walks the whole table and gathers the ids that are not claimed and whose node passes keep. The
// claimed test comes first, so keep is not called for claimed nodes.
template <class Keep>
NodeMask collectUnclaimed(const EventTree& tree, NodeMask claimed, Keep keep) {
  NodeMask result = emptyMask;
  for (const auto& [id, node] : tree.nodeTable) {
    if (!maskMember(id, claimed) && keep(node)) result = maskInsert(id, result);
  }
  return result;
}

// The result type follows from what field returns, so each lookup below only names its member. The
// value is returned by copy and stays valid after the tree is gone.
template <class Field>
auto lookupField(const EventTree& tree, NodeId id, Field field)
    -> std::optional<std::invoke_result_t<Field, const NodeData&>> {
  auto it = tree.nodeTable.find(id);
  if (it == tree.nodeTable.end()) return std::nullopt;
  return field(it->second);
}

}  // namespace

std::optional<EventTree> mkEventTree(UnlockMode mode,
                                     const std::vector<std::pair<NodeId, NodeData>>& nodes) {
  if (nodes.empty()) return std::nullopt;
  std::set<NodeId> ids;
  for (const auto& entry : nodes) ids.insert(entry.first);
  // A repeated id shrinks the set: ids 3, 5, 3 leave two members for three entries, and the list
  // is refused.
  if (ids.size() < nodes.size()) return std::nullopt;

  EventTree tree;
  // Filled as a plain map first and moved into the tree once complete, because copies of a tree
  // share the table.
  std::map<NodeId, NodeData> table;
  for (const auto& [id, node] : nodes) {
    table.emplace(id, node);
    tree.allMask = maskInsert(id, tree.allMask);
  }
  tree.nodeTable = std::move(table);
  // The count wraps to fit its byte: 256 nodes are stored as 0, so use the table's size where the
  // exact number matters.
  tree.totalNodes = static_cast<std::uint8_t>(nodes.size() % 256);
  tree.unlockMode = mode;
  return tree;
}

// With parents 0b0110 and claimed 0b0010, AnyParent unlocks the node and AllParents does not.
bool isUnlockedND(UnlockMode mode, NodeMask claimed, const NodeData& node) {
  return parentsUnlock(mode, node.ndParentMask, claimed);
}

bool isUnlocked(const EventTree& tree, NodeMask claimed, NodeId id) {
  auto it = tree.nodeTable.find(id);
  return it != tree.nodeTable.end() && isUnlockedND(tree.unlockMode, claimed, it->second);
}

NodeMask unlockedSet(const EventTree& tree, NodeMask claimed) {
  return collectUnclaimed(tree, claimed, [&](const NodeData& node) {
    return isUnlockedND(tree.unlockMode, claimed, node);
  });
}

NodeMask reachableFrom(const EventTree& tree, NodeMask claimed, Budget budget) {
  return collectUnclaimed(tree, claimed, [&](const NodeData& node) {
    // Each node is measured against the full budget on its own: with budget 10, nodes costing 6
    // and 7 both qualify, though not together.
    return isUnlockedND(tree.unlockMode, claimed, node) &&
           std::uint32_t{node.ndCost.unTicketCost} <= budget.unBudget;
  });
}

std::optional<NodeData> nodeData(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n; });
}
std::optional<TicketCost> nodeCost(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n.ndCost; });
}
std::optional<RewardCategory> nodeCategory(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n.ndCategory; });
}
std::optional<RewardQty> nodeQty(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n.ndQty; });
}
std::optional<NodePosition> nodePosition(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n.ndPosition; });
}
std::optional<NodeMask> nodeParentMask(const EventTree& tree, NodeId id) {
  return lookupField(tree, id, [](const NodeData& n) { return n.ndParentMask; });
}

std::vector<NodeId> allNodeIds(const EventTree& tree) {
  std::vector<NodeId> ids;
  for (const auto& entry : tree.nodeTable) ids.push_back(entry.first);
  return ids;
}

std::map<Row, std::vector<NodeId>> nodesByRow(const EventTree& tree) {
  std::map<Row, std::vector<NodeId>> rows;
  for (const auto& [id, node] : tree.nodeTable) {
    auto& row = rows[node.ndPosition.npRow];
    // The table yields ids in ascending order, so putting each at the front reverses them: 2, 5, 7
    // become 7, 5, 2.
    row.insert(row.begin(), id);
  }
  return rows;
}

std::vector<NodeId> row1Nodes(const EventTree& tree) {
  std::vector<NodeId> roots;
  for (const auto& [id, node] : tree.nodeTable) {
    // The parent mask decides, not npRow, so a root drawn in another row is still listed.
    if (node.ndParentMask.unNodeMask == 0) roots.push_back(id);
  }
  return roots;
}

std::uint32_t totalTreeCost(const EventTree& tree) {
  std::uint32_t total = 0;
  for (const auto& entry : tree.nodeTable) total += entry.second.ndCost.unTicketCost;
  return total;
}

void showsPrec(int prec, const NodeData& node, std::string& out) {
  RecordShow(prec, "NodeData", out)
      .field("ndCost", node.ndCost)
      .field("ndCategory", node.ndCategory)
      .field("ndQty", node.ndQty)
      .field("ndPosition", node.ndPosition)
      .field("ndParentMask", node.ndParentMask)
      .done();
}

void showsPrec(int prec, const EventTree& tree, std::string& out) {
  RecordShow(prec, "EventTree", out)
      .field("nodeTable", tree.nodeTable)
      .field("totalNodes", tree.totalNodes)
      .field("allMask", tree.allMask)
      .field("unlockMode", tree.unlockMode)
      .done();
}

}  // namespace Core
