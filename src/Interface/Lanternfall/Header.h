#pragma once

// The tree screen's panel: the header line in its top border and the event
// tree with the pre-owned nodes, the focused node and the rest available.

#include <cstdint>
#include <string>

#include "Core/Tree.h"
#include "Core/Types.h"
#include "Interface/Lanternfall/AppState.h"
#include "Terminal/Widget.h"

namespace Interface::Lanternfall {

// " Pre-owned nodes  |  Budget: 51251 shinies  |  Space: toggle  b: budget  Tab: run ".
std::string inputHeaderText(Core::Budget budget);

// The focused node alone (focus taken modulo the node count); empty for an
// id of 32 or more and for a tree without nodes.
Core::NodeMask focusedNodeMask(const Core::EventTree& tree, std::int64_t focus);

// The tree's nodes that are not in claimed; bits of no node are dropped.
Core::NodeMask unclaimedMask(const Core::EventTree& tree, Core::NodeMask claimed);

// The tree with pre-owned nodes claimed, the focused node as the path and
// every other node available.
Terminal::Widget drawInputTree(const AppState& state);

// The tree screen's body: the tree in a box labelled with the header line.
Terminal::Widget drawInputPanel(const AppState& state);

}  // namespace Interface::Lanternfall
