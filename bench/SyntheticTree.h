#pragma once

// A layered tree of up to 28 nodes, four to a row, each below the node above
// it and that node's right-hand neighbour; costs grow row by row.

#include <cstdint>
#include <map>
#include <utility>

#include "Core/Rational.h"
#include "Core/Tree.h"
#include "Engine/ValueFunction.h"

namespace Bench {

inline Core::EventTree syntheticTree(int nodes, Core::UnlockMode mode) {
  Core::EventTree tree;
  tree.unlockMode = mode;
  std::map<Core::NodeId, Core::NodeData> table;
  for (int k = 0; k < nodes; ++k) {
    int row = k / 4;
    int col = k % 4;
    Core::NodeData node;
    node.ndCost = Core::TicketCost{static_cast<std::uint16_t>(100 * (row + 1) + 37 * col)};
    if (row > 0) {
      int above = (row - 1) * 4;
      node.ndParentMask =
          Core::NodeMask{(1u << (above + col)) | (1u << (above + (col + 1) % 4))};
    }
    table.emplace(Core::NodeId{static_cast<std::uint8_t>(k)}, node);
    tree.allMask.unNodeMask |= 1u << k;
  }
  tree.nodeTable = std::move(table);
  tree.totalNodes = static_cast<std::uint8_t>(nodes);
  return tree;
}

inline std::uint32_t totalCost(const Core::EventTree& tree) {
  std::uint32_t sum = 0;
  for (const auto& entry : tree.nodeTable) sum += entry.second.ndCost.unTicketCost;
  return sum;
}

// Values of differing worth per ticket, with small denominators.
inline Engine::ValueFunction syntheticValues(const Core::EventTree& tree) {
  return [&tree](Core::NodeId id) {
    long cost = tree.nodeTable.at(id).ndCost.unTicketCost;
    return Core::ratio(cost * (id.unNodeId * 7 % 13 + 1), id.unNodeId % 3 + 2);
  };
}

}  // namespace Bench
