/*
 * Builds the tree screen's panel from the state alone. drawInputPanel puts the header line around
 * drawInputTree, which works out the focused and the unclaimed nodes anew at each draw and hands
 * them to the tree widget with the claimed set. Nothing is kept between draws.
 */
#include "Interface/Lanternfall/Header.h"

#include "Core/NodeMask.h"
#include "Interface/Lanternfall/NumberFormat.h"
#include "Interface/Lanternfall/PreOwned.h"
#include "Interface/TUI/TreeWidget.h"

namespace Interface::Lanternfall {

std::string inputHeaderText(Core::Budget budget) {
  return " Pre-owned nodes  |  Budget: " + decimalText(budget.unBudget) +
         " shinies  |  Space: toggle  b: budget  Tab: run ";
}

Core::NodeMask focusedNodeMask(const Core::EventTree& tree, std::int64_t focus) {
  std::optional<Core::NodeId> id = focusedNodeId(tree, focus);
  return id ? Core::singletonMask(*id) : Core::emptyMask;
}

Core::NodeMask unclaimedMask(const Core::EventTree& tree, Core::NodeMask claimed) {
  Core::NodeMask result = Core::emptyMask;
  for (const auto& entry : tree.nodeTable) {
    // Walking the node table, instead of inverting the bits of claimed, keeps bits without a node
    // out of the result.
    if (!Core::maskMember(entry.first, claimed)) result = Core::maskInsert(entry.first, result);
  }
  return result;
}

Terminal::Widget drawInputTree(const AppState& state) {
  // The spine mask is empty here; an unclaimed focused node is in both the path and the available
  // mask.
  return TUI::drawTree(state.asTree, state.asClaimed, Core::emptyMask,
                       focusedNodeMask(state.asTree, state.asFocusNode),
                       unclaimedMask(state.asTree, state.asClaimed));
}

Terminal::Widget drawInputPanel(const AppState& state) {
  return Terminal::borderWithLabel(Terminal::text(inputHeaderText(state.asBudget)),
                                   drawInputTree(state));
}

}  // namespace Interface::Lanternfall
