#pragma once

// The tree screen's request for an engine run: the check of the pre-owned
// set against the unlock rule, then the run.

#include <functional>
#include <string>
#include <vector>

#include "Core/Tree.h"
#include "Interface/Lanternfall/AppState.h"

namespace Interface::Lanternfall {

// One engine run on a state: its result, lists, log and status set, the
// screen left as it was.
using EngineRun = std::function<AppState(AppState)>;

// The pre-owned nodes whose direct parents do not unlock them under the
// tree's rule, ascending; roots never. Bits of ids the tree lacks are ignored.
std::vector<Core::NodeId> validateClaimed(const Core::EventTree& tree, Core::NodeMask claimed);

// "Invalid selection: N1 N5 -- all parents must be claimed (AND-unlock)".
std::string invalidSelectionText(const std::vector<Core::NodeId>& offenders);

// Refuses an inconsistent pre-owned set in the status line; otherwise runs
// the engine on the whole state and shows the spine-group screen.
AppState requestRun(AppState state, const EngineRun& runEngine);

}  // namespace Interface::Lanternfall
