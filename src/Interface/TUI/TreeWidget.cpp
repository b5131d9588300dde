/*
 * Lays out the event tree as rows of cells with a line of link marks between neighbouring rows.
 * treeRows fixes the order within the rows, and the length of the widest row then sets the indent
 * of the others. Cells and marks both take their positions from rowIndent, so a change to it moves
 * them together. The connector code finds a node's column by its place in the sorted row, so it
 * must get the same rows as the cells.
 */
#include "Interface/TUI/TreeWidget.h"

#include <algorithm>
#include <map>

#include "Core/NodeMask.h"
#include "Interface/TUI/TextFit.h"
#include "Interface/TUI/TreeCell.h"

namespace Interface::TUI {

namespace {

using Core::NodeId;
using Row = std::vector<NodeId>;

// Half the width of the missing cells: with a widest row of 4, a row of 3 is indented by 10 * 1 /
// 2 = 5. Multiplying before dividing keeps the half cell.
int rowIndent(int maxRowLength, int n) { return cellWidth * (maxRowLength - n) / 2; }

int maxRowLength(const std::vector<Row>& rows) {
  std::size_t longest = 0;
  for (const Row& row : rows) longest = std::max(longest, row.size());
  return static_cast<int>(longest);
}

std::map<NodeId, int> anchorsById(const Row& row, int maxRowLength) {
  std::vector<int> anchors = rowAnchors(maxRowLength, static_cast<int>(row.size()));
  std::map<NodeId, int> byId;
  for (std::size_t i = 0; i < row.size(); ++i) byId[row[i]] = anchors[i];
  return byId;
}

// Columns grow to the right, so a child right of its parent gets a backslash and one to the left a
// slash.
char connectorMark(int parentAnchor, int childAnchor) {
  if (parentAnchor == childAnchor) return '|';
  return parentAnchor < childAnchor ? '\\' : '/';
}

Terminal::Widget rowWidget(const Core::EventTree& tree, const TreeMarks& marks, const Row& row,
                           int maxRowLength) {
  std::vector<Terminal::Widget> cells;
  for (NodeId id : row) cells.push_back(nodeCell(tree, marks, id));
  return Terminal::padLeft(rowIndent(maxRowLength, static_cast<int>(row.size())),
                           Terminal::hBox(cells));
}

}  // namespace

bool columnOrder(const Core::EventTree& tree, NodeId a, NodeId b) {
  auto column = [&tree](NodeId id) {
    auto it = tree.nodeTable.find(id);
    // An id without a node sorts after every node of the tree.
    return it == tree.nodeTable.end() ? 256 : int{it->second.ndPosition.npCol.unCol};
  };
  int ca = column(a);
  int cb = column(b);
  // The id breaks ties because std::sort does not keep the order of equal elements; with it, nodes
  // sharing a column are drawn in a fixed order.
  return ca != cb ? ca < cb : a < b;
}

std::vector<Row> treeRows(const Core::EventTree& tree) {
  std::vector<Row> rows;
  for (auto& [number, ids] : Core::nodesByRow(tree)) {
    Row row = ids;
    std::sort(row.begin(), row.end(),
              [&tree](NodeId a, NodeId b) { return columnOrder(tree, a, b); });
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<int> rowAnchors(int maxRowLength, int n) {
  std::vector<int> anchors;
  // The 3 points at the fourth character of the cell, the second digit in "[N07]". Two nodes under
  // a widest row of 3 have indent 5 and anchors 8 and 18.
  for (int i = 0; i < n; ++i) anchors.push_back(rowIndent(maxRowLength, n) + cellWidth * i + 3);
  return anchors;
}

std::string connectorLine(const Core::EventTree& tree, const Row& upper, const Row& lower,
                          int maxRowLength) {
  std::string line(static_cast<std::size_t>(cellWidth * std::max(0, maxRowLength)), ' ');
  std::map<NodeId, int> parentAnchors = anchorsById(upper, maxRowLength);  // ascending ids
  std::vector<int> childAnchors = rowAnchors(maxRowLength, static_cast<int>(lower.size()));
  for (std::size_t i = 0; i < lower.size(); ++i) {
    auto child = tree.nodeTable.find(lower[i]);
    if (child == tree.nodeTable.end()) continue;
    int cx = childAnchors[i];
    for (auto [parent, px] : parentAnchors) {
      // Only parents found in the upper row are considered, so a parent in another row leaves no
      // mark.
      if (!Core::maskMember(parent, child->second.ndParentMask)) continue;
      // The mark stands halfway, rounded down: a parent at 8 with children at 3 and 13 gives "/"
      // at 5 and "\" at 10. If two marks fall on one column, the later one stays: that of the
      // child further right or, for one child, of the parent with the higher id.
      line = setCharAt(connectorMark(px, cx), (px + cx) / 2, std::move(line));
    }
  }
  return line;
}

Terminal::Widget drawTree(const Core::EventTree& tree, Core::NodeMask claimed,
                          Core::NodeMask spine, Core::NodeMask path, Core::NodeMask available) {
  const TreeMarks marks{claimed, spine, path, available};
  std::vector<Row> rows = treeRows(tree);
  // Measured over all rows before any is drawn, since cells and connector lines need the same
  // reference width.
  int widest = maxRowLength(rows);
  std::vector<Terminal::Widget> lines;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Links a row to the entry before it in the list, so the first row has no line above it.
    if (r > 0) lines.push_back(Terminal::text(connectorLine(tree, rows[r - 1], rows[r], widest)));
    lines.push_back(rowWidget(tree, marks, rows[r], widest));
  }
  return Terminal::vBox(lines);
}

}  // namespace Interface::TUI
