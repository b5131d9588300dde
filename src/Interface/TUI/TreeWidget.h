#pragma once

// The event tree drawn as text: rows of node cells, each row centred over the
// widest one, with a line of "|", "\" and "/" marks between consecutive rows
// that links every node to its parents in the row above.

#include <string>
#include <vector>

#include "Core/Tree.h"
#include "Core/Types.h"
#include "Terminal/Widget.h"

namespace Interface::TUI {

// Whether node a stands left of node b in their row: by column, then by id.
bool columnOrder(const Core::EventTree& tree, Core::NodeId a, Core::NodeId b);

// The ids of every row, rows ascending, each row in column order.
std::vector<std::vector<Core::NodeId>> treeRows(const Core::EventTree& tree);

// The anchor columns of a row of n nodes under a widest row of maxRowLength.
std::vector<int> rowAnchors(int maxRowLength, int n);

// The marks between an upper row and the next row, 10 * maxRowLength wide.
std::string connectorLine(const Core::EventTree& tree, const std::vector<Core::NodeId>& upper,
                          const std::vector<Core::NodeId>& lower, int maxRowLength);

// The whole drawing: 3 * rows - 1 lines, 10 * widest row columns; empty for a
// tree without nodes. The masks only choose the cells' attributes.
Terminal::Widget drawTree(const Core::EventTree& tree, Core::NodeMask claimed,
                          Core::NodeMask spine, Core::NodeMask path, Core::NodeMask available);

}  // namespace Interface::TUI
