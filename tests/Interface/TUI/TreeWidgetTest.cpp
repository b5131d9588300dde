/*
 * Draws whole trees and compares the text, size and attributes of the result. Nodes are grouped
 * into rows, ordered within a row by column and then id, and centred under the widest row; a
 * connector line stands between neighbouring rows. Small trees from smallTree isolate one layout
 * rule at a time, while the built-in tree covers them together. The four masks passed to drawTree
 * are, in order, claimed, spine, path and available.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/Lanternfall/Manual.h"
#include "Interface/TUI/SmallTree.h"
#include "Interface/TUI/TreeAttrs.h"
#include "Interface/TUI/TreeWidget.h"

using namespace Interface::TUI;
using Core::NodeId;
using Core::NodeMask;
using Terminal::Buffer;
using Terminal::Context;
using Terminal::Size;
using TreeTest::bits;
using TreeTest::smallTree;

namespace {

using Lines = std::vector<std::string>;

// With all four masks empty every node is locked, which suits tests that look at text alone.
Terminal::Widget plainTree(const Core::EventTree& tree) {
  return drawTree(tree, NodeMask{}, NodeMask{}, NodeMask{}, NodeMask{});
}

Size naturalSize(const Terminal::Widget& widget) {
  // The space offered is larger than the trees measured here, so the size returned is that of the
  // drawing and not of the limit.
  return widget.draw(Context{200, 200, {}}).size();
}

Lines drawn(const Terminal::Widget& widget, Size size) {
  return Terminal::bufferLines(Terminal::render(widget, size));
}

// Lines filled with blanks to the given width.
Lines padded(const Lines& lines, std::size_t width) {
  Lines out;
  for (std::string line : lines) {
    // Also cuts a longer line, so the width passed must be at least that of the longest expected
    // line.
    line.resize(width, ' ');
    out.push_back(line);
  }
  return out;
}

}  // namespace

// Cell lines are listed up to the end of their last cell, connector lines at full width; padded()
// evens them out before the comparison.
TEST(TreeWidget, DrawsTheBuiltInTree) {
  const Lines expected = {
      "     [N00]     [N01]     [N02]     ",
      "     500t  BRB 750t  MoGm500t  BRB ",
      "     /    \\    /    \\    \\    \\         ",
      "[N03]     [N04]     [N05]     [N06]     ",
      "1500t BRB 1000t MoGm1500t BRB 1000t MoGm",
      "     \\    /    \\    /    \\    /         ",
      "     [N07]     [N08]     [N09]     ",
      "     1000t MoGm3000t MaGm1500t BRB ",
      "          \\    /    \\    /              ",
      "          [N10]     [N11]     ",
      "          6000t STm 4000t MgGm",
      "             |         |                ",
      "          [N12]     [N13]     ",
      "          6000t STm 4000t MgGm",
      "               \\    /                   ",
      "               [N14]     ",
      "               10k   MgGm",
      "                  |                     ",
      "               [N15]     ",
      "               10k   MgGm",
      "                  |                     ",
      "               [N16]     ",
      "               15k   ROM ",
      "                  |                     ",
      "               [N17]     ",
      "               1t    MgGm",
  };
  Terminal::Widget tree = plainTree(Builder::Lanternfall::lfTreeUnsafe());
  // Four nodes in the widest row give 4 * 10 = 40 columns. Nine rows of two lines and eight
  // connector lines give 18 + 8 = 26 lines.
  EXPECT_EQ(naturalSize(tree), (Size{40, 26}));
  EXPECT_EQ(drawn(tree, {40, 26}), padded(expected, 40));
}

TEST(TreeWidget, RowsAreCentredAndLinkedToTheirParents) {
  // Rows of 3 and 2 nodes: anchors 3, 13, 23 above and 8, 18 below.
  auto tree = smallTree({{0, 1, 1}, {1, 1, 2}, {2, 1, 3},
                         {3, 2, 1, bits({0, 1}).unNodeMask}, {4, 2, 2, bits({1, 2}).unNodeMask}});
  // An anchor is the fourth column of a cell. With three nodes as the widest row, a row of two is
  // indented by (30 - 20) / 2 = 5, so its anchors are 5 + 3 = 8 and 18.
  EXPECT_EQ(rowAnchors(3, 3), (std::vector<int>{3, 13, 23}));
  EXPECT_EQ(rowAnchors(3, 2), (std::vector<int>{8, 18}));
  EXPECT_EQ(rowAnchors(3, 1), (std::vector<int>{13}));
  EXPECT_EQ(rowAnchors(3, 0), (std::vector<int>{}));
  // A slanted mark stands midway between the two anchors, rounded down: parent 3 and child 8 give
  // column 5, parent 13 and child 8 give column 10.
  EXPECT_EQ(drawn(plainTree(tree), {30, 5}),
            (Lines{"[N00]     [N01]     [N02]     ",
                   "500t  BRB 500t  BRB 500t  BRB ",
                   "     \\    /    \\    /         ",
                   "     [N03]     [N04]          ",
                   "     500t  BRB 500t  BRB      "}));
}

// Two rows of equal length share the anchors 3 and 13, so neither link has a slant.
TEST(TreeWidget, NodeDirectlyBelowItsParentGetsABar) {
  auto tree = smallTree({{0, 1, 1}, {1, 1, 2}, {2, 2, 1, bits({0}).unNodeMask},
                         {3, 2, 2, bits({1}).unNodeMask}});
  EXPECT_EQ(connectorLine(tree, {NodeId{0}, NodeId{1}}, {NodeId{2}, NodeId{3}}, 2),
            "   |         |      ");
}

TEST(TreeWidget, TreesWithoutRowsOrWithOneRow) {
  EXPECT_EQ(naturalSize(plainTree(smallTree({}))), (Size{0, 0}));
  // The single row is numbered 3, yet nothing is drawn for the numbers before it: the height is
  // two lines, with no connector.
  auto oneRow = smallTree({{0, 3, 1}, {1, 3, 2}});
  EXPECT_EQ(naturalSize(plainTree(oneRow)), (Size{20, 2}));
  EXPECT_EQ(drawn(plainTree(oneRow), {20, 2}),
            (Lines{"[N00]     [N01]     ", "500t  BRB 500t  BRB "}));
}

TEST(TreeWidget, EqualColumnsAreOrderedById) {
  auto tree = smallTree({{7, 1, 1}, {2, 1, 1}, {5, 1, 0}});
  EXPECT_TRUE(columnOrder(tree, NodeId{2}, NodeId{7}));
  EXPECT_FALSE(columnOrder(tree, NodeId{7}, NodeId{2}));
  // Columns give the order, not the position: node 5 in column 0 comes first, and nodes 2 and 7,
  // both in column 1, still get a cell each.
  EXPECT_EQ(drawn(plainTree(tree), {30, 1}), (Lines{"[N05]     [N02]     [N07]     "}));
}

TEST(TreeWidget, LinksSkipRowsAboveTheNeighbouringOne) {
  // Row numbers 1, 4, 9: neighbours all the same; node 2's parent 0 is two rows up.
  auto tree = smallTree({{0, 1, 1}, {1, 4, 1, bits({0}).unNodeMask},
                         {2, 9, 1, bits({0}).unNodeMask}});
  // The connector line between the last two rows is kept, though blank, so three rows take 3 * 2 +
  // 2 = 8 lines.
  EXPECT_EQ(drawn(plainTree(tree), {10, 8}),
            (Lines{"[N00]     ", "500t  BRB ", "   |      ", "[N01]     ", "500t  BRB ",
                   "          ", "[N02]     ", "500t  BRB "}));
}

TEST(TreeWidget, LaterMarkOnTheSameColumnWins) {
  const auto& tree = Builder::Lanternfall::lfTreeUnsafe();
  std::string first = connectorLine(tree, {NodeId{0}, NodeId{1}, NodeId{2}},
                                    {NodeId{3}, NodeId{4}, NodeId{5}, NodeId{6}}, 4);
  // Anchors are 8, 18, 28 above and 3, 13, 23, 33 below. Column 10 lies midway between 8 and 13
  // but also between 18 and 3; column 25 between 18 and 33 but also between 28 and 23. Links of
  // opposite slant can therefore meet there.
  EXPECT_EQ(first[10], '\\');
  EXPECT_EQ(first[25], '\\');
}

TEST(TreeWidget, HighIdsAreLockedAndNobodysParent) {
  // Node 34's parent bit 1 is what id 33 would select if the shift wrapped.
  auto tree = smallTree({{33, 1, 1}, {2, 1, 2}, {34, 2, 1, bits({1}).unNodeMask}});
  // Every bit is set, so a locked node can only be one whose id does not fit in the 32-bit mask.
  auto everything = NodeMask{0xFFFFFFFFu};
  Buffer out = Terminal::render(drawTree(tree, everything, {}, {}, everything), {20, 5},
                                defaultAttrMap());
  EXPECT_EQ(out.at(0, 0).attrName, treeAttrLocked);
  EXPECT_EQ(out.at(0, 10).attrName, treeAttrClaimed);
  EXPECT_EQ(out.at(3, 5).attrName, treeAttrLocked);
  EXPECT_EQ(Terminal::bufferLines(out)[0], "[N33]     [N02]     ");
  EXPECT_EQ(Terminal::bufferLines(out)[2], std::string(20, ' '));
  EXPECT_EQ(Terminal::bufferLines(out)[3], "     [N34]          ");
}

TEST(TreeWidget, CellsTakeTheAttributeOfTheirSetIndentTheEnclosingOne) {
  auto tree = smallTree({{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}, {4, 1, 5},
                         {5, 2, 1, bits({0}).unNodeMask}});
  const Terminal::AttrName outer("outer");
  // The masks are nested for nodes 0 to 3, so each of these falls to a different set. The widest
  // row has five cells, which puts node 5 at (50 - 10) / 2 = 20.
  Buffer out = Terminal::render(
      Terminal::withAttr(outer, drawTree(tree, bits({0, 5}), bits({0, 1}), bits({0, 1, 2}),
                                          bits({0, 1, 2, 3}))),
      {50, 5}, defaultAttrMap());
  struct Case {
    int row, col;
    const Terminal::AttrName& name;
  } cases[] = {
      {0, 0, treeAttrClaimed}, {1, 9, treeAttrClaimed},  // both lines, trailing blanks too
      {0, 10, treeAttrSpine},  {1, 19, treeAttrSpine},
      {0, 20, treeAttrPath},   {0, 30, treeAttrAvail},
      {0, 40, treeAttrLocked}, {1, 49, treeAttrLocked},
      {3, 20, treeAttrClaimed},  // node 5, claimed, centred at 20
      {3, 0, outer},             // the indent
      {2, 0, outer},             // the connector line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(out.at(c.row, c.col).attrName, c.name) << c.row << "," << c.col;
  }
  // Checks the resolved look as well as the name: bold comes from the map entry for claimed nodes.
  EXPECT_TRUE(out.at(0, 0).attr.bold.value_or(false));
}

TEST(TreeWidget, SmallSpaceCutsTheDrawingAtTheEdges) {
  Terminal::Widget tree = plainTree(Builder::Lanternfall::lfTreeUnsafe());
  // The cut falls on the right and at the bottom, even in the middle of a cell; nothing is centred
  // again for the smaller space.
  EXPECT_EQ(drawn(tree, {12, 3}), (Lines{"     [N00]  ", "     500t  B", "     /    \\ "}));
  EXPECT_EQ(drawn(tree, {0, 0}), Lines{});
  EXPECT_EQ(drawn(tree, {1, 1}), Lines{" "});
}
