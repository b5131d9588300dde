/*
 * Feeds hand-made engine results through the application state and the screen drawing, then checks
 * the drawn characters and attribute names cell by cell. A result becomes a state in afterRun,
 * which fills the spine list; pathsOfFirstGroup goes one step further and opens the first group's
 * path list. The tests draw such a state into a buffer of a given console size, mostly 82 by 30,
 * where the list box takes 38 columns and the tree box 42. The helpers box and framed build the
 * expected border and content rows, so a change of layout shows up as a plain text difference.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ActionFixtures.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/ResultScreens.h"
#include "ResultSamples.h"

using namespace Interface::Lanternfall;
using namespace Interface::Lanternfall::testing;
using Core::NodeMask;

namespace {

// Groups with spines {0, 1} and {2}; the first group's best path claims 0, 1, 3, 4.
Engine::ClusteredResult twoGroups() {
  // Gives scores 41 and 40 and spending 1000 and 1001; both paths claim just the spine, because
  // the extra bits 0 and 1 are already in it.
  Engine::SpineGroup first = group(0b11, 2, 41);
  std::vector<Engine::ScoredPath> paths(first.sgPaths.begin(), first.sgPaths.end());
  paths[0] = scored(41, 3750, 0b11011);
  // The best path is held twice, here and as the first entry of the paths, so both must be
  // replaced together or the group contradicts itself.
  first.sgBest = paths[0];
  first.sgPaths = std::move(paths);
  return result({first, group(0b100, 1, 30)});
}

// The claimed nodes go in before the result is applied, as they would be in a real run.
AppState afterRun(const Engine::ClusteredResult& run, std::uint32_t claimed = 0) {
  AppState state = startState();
  state.asClaimed = NodeMask{claimed};
  return onScreen(applyRunResult(state, run, {}), Screen::SpineScreen);
}

// The row handed to showGroupPaths comes out of the list that afterRun has just filled, so the run
// has to be applied first.
AppState pathsOfFirstGroup(std::uint32_t claimed = 0) {
  AppState state = afterRun(twoGroups(), claimed);
  return showGroupPaths(state, state.asSpineList.rows()[0]);
}

// Top border with a centred label; an odd leftover column goes to the right. For " Paths " in
// width 38 the inner 36 columns leave 29, so 14 go left and 15 right. The label must fit into
// width - 2 columns, since the fill counts are converted to unsigned sizes.
std::string box(const std::string& label, int width) {
  int inner = width - 2;
  int left = (inner - static_cast<int>(label.size())) / 2;
  return "#" + std::string(static_cast<std::size_t>(left), '#') + label +
         std::string(static_cast<std::size_t>(inner - left) - label.size(), '#') + "#";
}

// One content row between its borders; resize pads short text with blanks and cuts long text to
// the inner width.
std::string framed(const std::string& text, std::size_t inner) {
  std::string line = text;
  line.resize(inner, ' ');
  return "#" + line + "#";
}

}  // namespace

// The path mask leaves out the spine's nodes: 0b11011 without 0b11 is 0b11000. With an empty spine
// list nothing is taken away, and with no path selected the mask is empty.
TEST(ResultScreens, SelectedSpineAndPathMasks) {
  AppState state = pathsOfFirstGroup();
  EXPECT_EQ(selectedSpineMask(state.asSpineList), NodeMask{0b11});
  EXPECT_EQ(selectedSpineMask(emptySpineList()), NodeMask{});
  EXPECT_EQ(selectedPathMask(state.asSpineList, state.asPathList), NodeMask{0b11000});
  EXPECT_EQ(selectedPathMask(emptySpineList(), state.asPathList), NodeMask{0b11011});
  EXPECT_EQ(selectedPathMask(state.asSpineList, emptyPathList()), NodeMask{});
}

// The two boxes differ in height: the tree's bottom border is on row 27, while the list runs down
// to the last row, 29. The boxes cover 80 of the 82 columns, hence the two blanks at the end.
TEST(ResultScreens, SpineScreenListsGroupsBesideTheTree) {
  Terminal::Buffer out = renderAt(drawSpineScreen(afterRun(twoGroups())), 82, 30);
  EXPECT_EQ(asciiRow(out, 0), box(" Spine Groups ", 38) + box(" Tree ", 42) + "  ");
  EXPECT_EQ(asciiRow(out, 1), framed("2 paths     41g best", 36) +
                                  framed("     [N00]     [N01]     [N02]", 40) + "  ");
  EXPECT_EQ(asciiRow(out, 2).substr(0, 38), framed("1 paths     30g best", 36));
  EXPECT_EQ(asciiRow(out, 3).substr(0, 38), framed("", 36));
  EXPECT_EQ(asciiRow(out, 27).substr(38), std::string(42, '#') + "  ");  // tree box bottom
  EXPECT_EQ(asciiRow(out, 28).substr(0, 38), framed("", 36));
  EXPECT_EQ(asciiRow(out, 29), std::string(38, '#') + std::string(44, ' '));  // list reaches down
}

// The row text "2 paths     41g best" has 20 characters, so it fills columns 1 to 20 inside the
// border, and column 21 is the first one without an attribute.
TEST(ResultScreens, SelectedRowIsHighlightedOverItsTextOnly) {
  Terminal::Buffer out = renderAt(drawSpineScreen(afterRun(twoGroups())), 82, 30);
  EXPECT_EQ(nameAt(out, {1, 1}), "tree.selected");
  EXPECT_EQ(nameAt(out, {1, 20}), "tree.selected");
  EXPECT_EQ(nameAt(out, {1, 21}), "");
  EXPECT_EQ(nameAt(out, {2, 1}), "tree.normal");

  Terminal::Buffer moved =
      renderAt(drawSpineScreen(moveSpineSelection(afterRun(twoGroups()), 1)), 82, 30);
  EXPECT_EQ(nameAt(moved, {1, 1}), "tree.normal");
  EXPECT_EQ(nameAt(moved, {2, 1}), "tree.selected");
}

// A claimed node keeps its claimed mark even when it is also on the spine or the path. Path nodes
// that belong to the spine are marked as spine, so of 0b11011 only nodes 3 and 4 show as path.
TEST(ResultScreens, TreeMarksOfBothResultScreens) {
  struct Case {
    const char* what;
    AppState state;
    std::map<int, std::string> expected;
  } cases[] = {
      {"first group", afterRun(twoGroups()), allNodesAs(kLocked, {{0, kSpine}, {1, kSpine}})},
      {"second group", moveSpineSelection(afterRun(twoGroups()), 1),
       allNodesAs(kLocked, {{2, kSpine}})},
      {"Up on the first row", moveSpineSelection(afterRun(twoGroups()), -1),
       allNodesAs(kLocked, {{0, kSpine}, {1, kSpine}})},
      {"pre-owned node of the spine", afterRun(twoGroups(), 0b1 | (1u << 9)),
       allNodesAs(kLocked, {{0, kClaimed}, {1, kSpine}, {9, kClaimed}})},
      {"no groups", afterRun(result({}), 1u << 5), allNodesAs(kLocked, {{5, kClaimed}})},
      {"first path", pathsOfFirstGroup(),
       allNodesAs(kLocked, {{0, kSpine}, {1, kSpine}, {3, kPath}, {4, kPath}})},
      {"pre-owned node of the path", pathsOfFirstGroup(1u << 3),
       allNodesAs(kLocked, {{0, kSpine}, {1, kSpine}, {3, kClaimed}, {4, kPath}})},
  };
  for (const Case& c : cases) {
    // The drawing function follows asScreen, so the path cases also depend on showGroupPaths
    // having switched the screen.
    Terminal::Widget screen = c.state.asScreen == Screen::PathScreen ? drawPathScreen(c.state)
                                                                     : drawSpineScreen(c.state);
    EXPECT_EQ(nodeAttrNames(renderAt(screen, 82, 30)), c.expected) << c.what;
  }
}

// The first row shows the 3750 put in by twoGroups, the second the 1001 that group gives to its
// second path.
TEST(ResultScreens, PathScreenListsThePathsOfTheGroup) {
  Terminal::Buffer out = renderAt(drawPathScreen(pathsOfFirstGroup()), 82, 30);
  EXPECT_EQ(asciiRow(out, 0), box(" Paths ", 38) + box(" Tree ", 42) + "  ");
  EXPECT_EQ(asciiRow(out, 1).substr(0, 38), framed("41g      3750sh", 36));
  EXPECT_EQ(asciiRow(out, 2).substr(0, 38), framed("40g      1001sh", 36));
  EXPECT_EQ(nameAt(out, {1, 1}), "tree.selected");
  EXPECT_EQ(nameAt(out, {2, 1}), "tree.normal");
}

// The spine mask comes from the group and not from its paths, so node 3 is still marked although
// there is no path to select.
TEST(ResultScreens, GroupWithoutPathsOpensAnEmptyBox) {
  AppState state = afterRun(result({group(0b1000, 0)}));
  state = showGroupPaths(state, state.asSpineList.rows()[0]);
  Terminal::Buffer out = renderAt(drawPathScreen(state), 82, 30);
  EXPECT_EQ(asciiRow(out, 1).substr(0, 38), framed("", 36));
  EXPECT_EQ(nodeAttrNames(out), allNodesAs(kLocked, {{3, kSpine}}));
}

// At 30 columns the list box shrinks to the full console width and still closes with its right and
// bottom borders, while the tree gets no space.
TEST(ResultScreens, NarrowAndTinyConsolesCutTheScreen) {
  AppState state = afterRun(twoGroups());
  Terminal::Buffer narrow = renderAt(drawSpineScreen(state), 30, 6);
  EXPECT_EQ(asciiRow(narrow, 0), box(" Spine Groups ", 30));
  EXPECT_EQ(asciiRow(narrow, 1), framed("2 paths     41g best", 28));
  EXPECT_EQ(asciiRow(narrow, 5), std::string(30, '#'));
  // Sizes around the 38 columns of the list box, down to an empty console; drawing has to cope
  // with them and still give exactly h rows.
  for (auto [w, h] : {std::pair{1, 1}, {0, 0}, {40, 1}, {39, 2}, {45, 40}}) {
    EXPECT_EQ(linesAt(drawPathScreen(pathsOfFirstGroup()), w, h).size(),
              static_cast<std::size_t>(h));
  }
}

TEST(ResultScreens, SelectedSpineRowStaysInViewOfAShortList) {
  std::vector<Engine::SpineGroup> groups;
  // Group g has g + 1 paths, so the path count in a row's text tells which group it is.
  for (std::uint32_t g = 0; g < 20; ++g) groups.push_back(group(1u << g, g + 1));
  AppState state = afterRun(result(groups));
  for (int i = 0; i < 15; ++i) state = moveSpineSelection(state, +1);
  // Ten inner rows: with three lines counted per row, four rows are taken to
  // fit, so the window starts three rows before the selected sixteenth.
  Terminal::Buffer out = renderAt(drawSpineScreen(state), 82, 12);
  // The selected index is 15, so the window starts at index 12, the group with 13 paths, and the
  // selection lands on screen row 4.
  EXPECT_EQ(asciiRow(out, 1).substr(0, 38), framed("13 paths    100g best", 36));
  std::optional<Terminal::Location> at = locate(out, "16 paths");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->row, 4);
  EXPECT_EQ(nameAt(out, *at), "tree.selected");
  // The rows after it follow down to the last one.
  EXPECT_EQ(asciiRow(out, 8).substr(0, 38), framed("20 paths    100g best", 36));
  // Group 20 is the last, so the remaining inner rows stay blank.
  EXPECT_EQ(asciiRow(out, 9).substr(0, 38), framed("", 36));
}
