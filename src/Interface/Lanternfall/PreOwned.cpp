/*
 * Resolves a focus number of any size or sign to a node of the tree and flips that node's claimed
 * bit.
 */
#include "Interface/Lanternfall/PreOwned.h"

#include <iterator>

#include "Core/NodeMask.h"

namespace Interface::Lanternfall {

std::optional<Core::NodeId> focusedNodeId(const Core::EventTree& tree, std::int64_t focus) {
  if (tree.nodeTable.empty()) return std::nullopt;
  const auto count = static_cast<std::int64_t>(tree.nodeTable.size());
  // The first remainder can be negative: with 5 nodes, focus -1 gives -1, then 4, the last
  // position.
  std::int64_t position = ((focus % count) + count) % count;
  return std::next(tree.nodeTable.begin(), position)->first;
}

AppState togglePreOwned(AppState state) {
  std::optional<Core::NodeId> id = focusedNodeId(state.asTree, state.asFocusNode);
  if (id) state.asClaimed.unNodeMask ^= Core::singletonMask(*id).unNodeMask;
  return state;
}

}  // namespace Interface::Lanternfall
