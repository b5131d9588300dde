#pragma once

// The event tree's node table laid out flat for the engine's walks.

#include <cstdint>
#include <vector>

#include "Core/Tree.h"
#include "Engine/Mask.h"

namespace Engine {

struct FlatNode {
  std::uint8_t id = 0;
  std::uint32_t bit = 0;  // 0 for ids of 32 and more: such a node is never claimable
  std::uint32_t cost = 0;
  std::uint32_t parents = 0;
};

// The claimability test: unclaimed, unlocked, affordable, and an id with a bit.
constexpr bool claimable(Core::UnlockMode mode, const FlatNode& node, std::uint32_t claimed,
                         std::uint32_t remaining) {
  return node.bit != 0 && (claimed & node.bit) == 0 && node.cost <= remaining &&
         Core::parentsUnlock(mode, Core::NodeMask{node.parents}, Core::NodeMask{claimed});
}

struct FlatTree {
  std::vector<FlatNode> nodes;  // ascending id
  Core::UnlockMode mode = Core::UnlockMode::AllParents;

  explicit FlatTree(const Core::EventTree& tree) : mode(tree.unlockMode) {
    nodes.reserve(tree.nodeTable.size());
    for (const auto& [id, node] : tree.nodeTable) {
      nodes.push_back(FlatNode{id.unNodeId, Core::nodeBit(id), node.ndCost.unTicketCost,
                               node.ndParentMask.unNodeMask});
    }
  }

  bool claimable(const FlatNode& node, std::uint32_t claimed, std::uint32_t remaining) const {
    return Engine::claimable(mode, node, claimed, remaining);
  }
};

}  // namespace Engine
