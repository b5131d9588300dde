#pragma once

// One node of the drawn event tree: a cell of two lines of 10 characters,
// the node's id above its cost and reward tag, under the attribute of the
// node set it falls in.

#include <string>

#include "Core/Tree.h"
#include "Core/Types.h"
#include "Terminal/Attr.h"
#include "Terminal/Widget.h"

namespace Interface::TUI {

inline constexpr int cellWidth = 10;

// The four node sets a drawing marks, in order of precedence.
struct TreeMarks {
  Core::NodeMask claimed;
  Core::NodeMask spine;
  Core::NodeMask path;
  Core::NodeMask available;
};

// "500t" below 10000, whole thousands with "k" from 10000 up ("10k").
std::string costText(Core::TicketCost cost);
// Two to four letters: "BRB", "MoGm", "MgUn", ...
std::string rewardTag(const Core::RewardCategory& category);
// "[N07]", "[N12]", "[N100]".
std::string nodeIdText(Core::NodeId id);

// The first set holding the node decides: claimed, spine, path, available;
// a node in none of them (or with an id of 32 or more) is locked.
Terminal::AttrName nodeAttr(const TreeMarks& marks, Core::NodeId id);

// The id line and the cost line, each exactly 10 characters.
std::string idLine(Core::NodeId id);
std::string costLine(const Core::NodeData& node);

// The two-line cell of a node of the tree under its attribute; a blank cost
// line for an id the tree does not hold.
Terminal::Widget nodeCell(const Core::EventTree& tree, const TreeMarks& marks, Core::NodeId id);

}  // namespace Interface::TUI
