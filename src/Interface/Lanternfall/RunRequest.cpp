/*
 * Guards the engine run: requestRun first collects the claimed nodes that break the unlock rule
 * and starts the run only if there are none. On a refusal just the status line changes, so the
 * user stays on the current screen with the marks intact.
 */
#include "Interface/Lanternfall/RunRequest.h"

#include <utility>

#include "Core/NodeMask.h"

namespace Interface::Lanternfall {

std::vector<Core::NodeId> validateClaimed(const Core::EventTree& tree, Core::NodeMask claimed) {
  std::vector<Core::NodeId> offenders;
  for (const auto& [id, node] : tree.nodeTable) {
    if (!Core::maskMember(id, claimed)) continue;
    // A root is always unlocked, so it never offends.
    if (!Core::isUnlockedND(tree.unlockMode, claimed, node)) offenders.push_back(id);
  }
  return offenders;
}

std::string invalidSelectionText(const std::vector<Core::NodeId>& offenders) {
  std::string text = "Invalid selection: ";
  for (std::size_t k = 0; k < offenders.size(); ++k) {
    // The blank goes before every name but the first, so none trails the list.
    if (k > 0) text += ' ';
    text += 'N';
    text += std::to_string(offenders[k].unNodeId);
  }
  text += " -- all parents must be claimed (AND-unlock)";
  return text;
}

AppState requestRun(AppState state, const EngineRun& runEngine) {
  std::vector<Core::NodeId> offenders = validateClaimed(state.asTree, state.asClaimed);
  if (!offenders.empty()) {
    state.asStatus = invalidSelectionText(offenders);
    return state;
  }
  // state is moved from here on, so the screen is set on the returned state; the run itself leaves
  // it alone.
  AppState next = runEngine(std::move(state));
  next.asScreen = Screen::SpineScreen;
  return next;
}

}  // namespace Interface::Lanternfall
