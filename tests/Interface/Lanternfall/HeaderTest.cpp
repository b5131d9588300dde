/*
 * Checks the input panel from its parts up to the drawn screen: the header text, the masks of
 * focused and unclaimed nodes, then the rendered border and tree. The drawing tests render the
 * panel into a 60 by 30 buffer and read back characters or the attribute name of each node's cell.
 * The tree has 18 nodes, so the valid mask bits are 0 to 17, or 0x3FFFF.
 */
#include <gtest/gtest.h>

#include "ActionFixtures.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/Header.h"

using namespace Interface::Lanternfall;
using namespace Interface::Lanternfall::testing;
using Core::NodeMask;

namespace {

AppState withClaimed(AppState state, std::uint32_t claimed, std::int64_t focus = 0) {
  state.asClaimed = NodeMask{claimed};
  state.asFocusNode = focus;
  return state;
}

}  // namespace

TEST(Header, HeaderTextCarriesTheBudgetInPlainDecimal) {
  struct Case {
    std::uint32_t budget;
    const char* digits;
  } cases[] = {{51251, "51251"}, {0, "0"}, {67251, "67251"}, {7, "7"}, {4294967295u, "4294967295"}};
  for (const Case& c : cases) {
    std::string text = inputHeaderText(Core::Budget{c.budget});
    EXPECT_EQ(text, std::string(" Pre-owned nodes  |  Budget: ") + c.digits +
                        " shinies  |  Space: toggle  b: budget  Tab: run ");
    // The fixed text has 29 characters before the digits and 48 after them, 77 in all; 51251
    // therefore gives 82.
    EXPECT_EQ(text.size(), 77 + std::string(c.digits).size());
  }
}

// Negative focus values wrap from the end: -1 gives node 17, where the plain % operator would give
// -1. A tree without nodes has no modulus to divide by and gives the empty mask.
TEST(Header, FocusedNodeIsTakenModuloTheNodeCount) {
  const Core::EventTree& tree = startState().asTree;
  struct Case {
    std::int64_t focus;
    std::uint32_t mask;
  } cases[] = {{0, 1u}, {5, 1u << 5}, {17, 1u << 17}, {18, 1u}, {-1, 1u << 17}, {-18, 1u}};
  for (const Case& c : cases) {
    EXPECT_EQ(focusedNodeMask(tree, c.focus), NodeMask{c.mask}) << c.focus;
  }
  EXPECT_EQ(focusedNodeMask(Core::EventTree{}, 3), NodeMask{});
}

TEST(Header, UnclaimedNodesIgnoreBitsOfNoNode) {
  const Core::EventTree& tree = startState().asTree;
  EXPECT_EQ(unclaimedMask(tree, NodeMask{}), NodeMask{0x3FFFFu});
  EXPECT_EQ(unclaimedMask(tree, NodeMask{0x3FFFFu}), NodeMask{});
  // Bit 20 belongs to no node and must not appear in the result; bit 0 is claimed, which leaves
  // bits 1 to 17.
  EXPECT_EQ(unclaimedMask(tree, NodeMask{(1u << 20) | 1u}), NodeMask{0x3FFFEu});
}

// The panel is 42 cells wide, so its border has room for 40 of the header's 82 characters and cuts
// it inside "shinies". It takes rows 0 to 27, and row 28 is already blank.
TEST(Header, StartScreenPanelShowsTheHeaderInItsBorder) {
  Terminal::Buffer out = renderAt(drawInputPanel(startState()), 60, 30);
  EXPECT_EQ(asciiRow(out, 0).substr(0, 42), "# Pre-owned nodes  |  Budget: 51251 shini#");
  EXPECT_EQ(asciiRow(out, 1).substr(0, 42), "#     [N00]     [N01]     [N02]          #");
  EXPECT_EQ(asciiRow(out, 26).substr(0, 42), "#               1t    MgGm               #");
  EXPECT_EQ(asciiRow(out, 27).substr(0, 42), "##########################################");
  EXPECT_EQ(asciiRow(out, 28), std::string(60, ' '));
}

// A claimed node keeps the claimed attribute even under the focus; an unclaimed focused node gets
// the path attribute. All others count as available whatever their parents are, since this panel
// applies no unlock rule.
TEST(Header, TreeMarksClaimedFocusedAndAvailableNodes) {
  struct Case {
    const char* what;
    std::uint32_t claimed;
    std::int64_t focus;
    std::map<int, std::string> expected;
  } cases[] = {
      {"start", 0, 0, allNodesAs(kAvail, {{0, kPath}})},
      {"focus on a pre-owned node", 1u << 3, 3, allNodesAs(kAvail, {{3, kClaimed}})},
      {"everything pre-owned", 0x3FFFFu, 4, allNodesAs(kClaimed)},
      {"child pre-owned without its parent", 1u << 16, 17,
       allNodesAs(kAvail, {{16, kClaimed}, {17, kPath}})},
      {"focus 18 wraps to node 0", 0, 18, allNodesAs(kAvail, {{0, kPath}})},
      {"focus -1 wraps to node 17", 0, -1, allNodesAs(kAvail, {{17, kPath}})},
  };
  for (const Case& c : cases) {
    AppState state = withClaimed(startState(), c.claimed, c.focus);
    EXPECT_EQ(nodeAttrNames(renderAt(drawInputPanel(state), 60, 30)), c.expected) << c.what;
  }
}

TEST(Header, BitOfNoNodeChangesNothingOnScreen) {
  Terminal::Buffer plain = renderAt(drawInputPanel(withClaimed(startState(), 1u << 2)), 60, 30);
  Terminal::Buffer extra =
      renderAt(drawInputPanel(withClaimed(startState(), (1u << 2) | (1u << 20))), 60, 30);
  EXPECT_EQ(cellsOf(plain), cellsOf(extra));
}
