#pragma once

// The spine-group and path screens: the list on the left, the event tree on
// the right with the selected group's spine and the selected path marked.

#include "Core/Types.h"
#include "Interface/Lanternfall/AppState.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// Columns of a list box, border included.
inline constexpr int resultListWidth = 38;

// The spine of the selected group; empty without a selection.
Core::NodeMask selectedSpineMask(const SpineGroupList& spines);

// The selected path's nodes outside the selected spine; empty without a
// selected path.
Core::NodeMask selectedPathMask(const SpineGroupList& spines, const ScoredPathList& paths);

Terminal::Widget drawSpineScreen(const AppState& state);
Terminal::Widget drawPathScreen(const AppState& state);

}  // namespace Interface::Lanternfall
