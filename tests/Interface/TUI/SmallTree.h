/*
 * Turns short lists of node specs into Core::EventTree values, and lists of ids into parent masks,
 * so that a test can state a whole tree in a few lines.
 */
#pragma once

// Small hand-made event trees for the drawing tests.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Core/Tree.h"
#include "Core/Types.h"

namespace TreeTest {

struct NodeSpec {
  std::uint8_t id;
  std::uint8_t row;
  std::uint8_t col;
  std::uint32_t parents = 0;
  std::uint16_t cost = 500;
  Core::RewardCategory category = Core::BigRedButton;
};

// Built unchecked, so that an empty table can be drawn too.
inline Core::EventTree smallTree(const std::vector<NodeSpec>& specs) {
  Core::EventTree tree;
  std::map<Core::NodeId, Core::NodeData> table;
  for (const NodeSpec& s : specs) {
    table[Core::NodeId{s.id}] = Core::NodeData{
        Core::TicketCost{s.cost}, s.category, Core::RewardQty{1},
        Core::NodePosition{Core::Row{s.row}, Core::Col{s.col}}, Core::NodeMask{s.parents}};
    tree.allMask = Core::maskInsert(Core::NodeId{s.id}, tree.allMask);
  }
  tree.nodeTable = std::move(table);
  // Counts specs, not table entries: a repeated id overwrites its entry above but still adds one
  // here.
  tree.totalNodes = static_cast<std::uint8_t>(specs.size());
  return tree;
}

inline Core::NodeMask bits(std::initializer_list<unsigned> ids) {
  std::uint32_t m = 0;
  // Ids must stay below 32, the width of the shifted value; {0, 1} gives 1 | 2 = 3.
  for (unsigned id : ids) m |= std::uint32_t{1} << id;
  return Core::NodeMask{m};
}

}  // namespace TreeTest
