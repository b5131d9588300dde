/*
 * Exercises event trees from construction to printing. mkEventTree checks a list of id and node
 * pairs and builds a table keyed by id plus a 32-bit mask with one bit per node; the unlock and
 * reach queries then combine that table with a caller's mask of claimed nodes. Masks are written
 * as plain numbers here, bit n standing for node n, so 13 means nodes 0, 2 and 3. Most cases use
 * one small tree of four nodes, built anew for each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Show.h"
#include "Core/Tree.h"

using namespace Core;

namespace {

using Entries = std::vector<std::pair<NodeId, NodeData>>;

// The parents argument is a bit mask, not an id: 3 means nodes 0 and 1, and 0 makes the node a
// root. Category and quantity are fixed because the tree rules under test do not depend on them.
NodeData node(std::uint16_t cost, std::uint32_t parents, std::uint8_t row = 1,
              std::uint8_t col = 1) {
  return NodeData{TicketCost{cost}, Coins, RewardQty{1}, NodePosition{Row{row}, Col{col}},
                  NodeMask{parents}};
}

std::vector<std::uint8_t> ids(const std::vector<NodeId>& list) {
  std::vector<std::uint8_t> out;
  for (NodeId id : list) out.push_back(id.unNodeId);
  return out;
}

NodeMask mask(std::uint32_t bits) { return NodeMask{bits}; }

// Nodes 0 and 1 are roots in row 1; node 2 (parents 0, 1) and node 3
// (parent 1) lie in row 2; node 3 costs 700, the others 500.
Entries fourNodes(std::uint32_t parentsOf3 = 2) {
  // Node 2 has mask 3, which is bits 0 and 1. The default mask 2 is bit 1 alone, so node 3 hangs
  // from node 1; passing 0 turns it into a root that still sits in row 2.
  return {{NodeId{0}, node(500, 0, 1, 1)},
          {NodeId{1}, node(500, 0, 1, 2)},
          {NodeId{2}, node(500, 3, 2, 1)},
          {NodeId{3}, node(700, parentsOf3, 2, 2)}};
}

// The result is dereferenced without a check, which holds because the four ids are distinct and
// the list is not empty.
EventTree fourNodeTree(UnlockMode mode) { return *mkEventTree(mode, fourNodes()); }

}  // namespace

// A repeated id is refused wherever it stands in the list and even when both entries are
// identical, so no entry silently replaces another. The unlock mode makes no difference.
TEST(MkEventTree, RejectsEmptyListsAndRepeatedIds) {
  const NodeData a = node(1, 0), b = node(2, 0), c = node(3, 0);
  struct Case {
    const char* what;
    UnlockMode mode;
    Entries entries;
  } cases[] = {
      {"empty, all parents", UnlockMode::AllParents, {}},
      {"empty, any parent", UnlockMode::AnyParent, {}},
      {"adjacent repeat", UnlockMode::AllParents, {{NodeId{0}, a}, {NodeId{0}, b}}},
      {"distant repeat", UnlockMode::AllParents, {{NodeId{0}, a}, {NodeId{1}, b}, {NodeId{0}, c}}},
      {"identical entries", UnlockMode::AnyParent, {{NodeId{3}, a}, {NodeId{3}, a}}},
  };
  for (const auto& c : cases) EXPECT_FALSE(mkEventTree(c.mode, c.entries)) << c.what;
}

TEST(MkEventTree, KeysTheTableByIdWhateverTheListOrder) {
  auto tree = mkEventTree(UnlockMode::AnyParent,
                          {{NodeId{2}, node(5, 0)}, {NodeId{0}, node(6, 0)}, {NodeId{1}, node(7, 0)}});
  ASSERT_TRUE(tree);
  EXPECT_EQ(ids(allNodeIds(*tree)), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_EQ(tree->nodeTable.at(NodeId{0}).ndCost, TicketCost{6});
  EXPECT_EQ(tree->totalNodes, 3);
  // Ids 0, 1 and 2 give bits 1 + 2 + 4 = 7.
  EXPECT_EQ(tree->allMask, mask(7));
  EXPECT_EQ(tree->unlockMode, UnlockMode::AnyParent);
}

// A node mask has 32 bits, so only ids 0 to 31 can be shown in one. Id 5 gives 1 << 5 = 32, while
// id 40 adds nothing to the mask but still counts in the table and in totalNodes.
TEST(MkEventTree, IdsOf32AndMoreStayInTheTableWithoutABit) {
  auto tree = mkEventTree(UnlockMode::AnyParent, {{NodeId{5}, node(1, 2)}, {NodeId{40}, node(1, 0)}});
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->nodeTable.size(), 2u);
  EXPECT_EQ(tree->totalNodes, 2);
  EXPECT_EQ(tree->allMask, mask(32));

  auto lone = *mkEventTree(UnlockMode::AllParents, {{NodeId{40}, node(1, 0)}});
  EXPECT_EQ(lone.allMask, mask(0));
  // Node 40 is a root and cheap enough, yet answers given as masks cannot name it. Answers given
  // as id lists and direct lookups still find it.
  EXPECT_EQ(unlockedSet(lone, emptyMask), mask(0));
  EXPECT_EQ(reachableFrom(lone, emptyMask, Budget{100}), mask(0));
  EXPECT_EQ(ids(row1Nodes(lone)), std::vector<std::uint8_t>{40});
  EXPECT_EQ(ids(allNodeIds(lone)), std::vector<std::uint8_t>{40});
  EXPECT_TRUE(nodeCost(lone, NodeId{40}));
}

// The ids run through all 256 values of a byte, and the count wraps from 256 to 0. Code that needs
// the real size must ask nodeTable. The cost sum is wider and reaches 256, and the mask has all 32
// bits set by ids 0 to 31.
TEST(MkEventTree, CountsNodesModulo256) {
  Entries all;
  for (int id = 0; id < 256; ++id) all.emplace_back(NodeId{static_cast<std::uint8_t>(id)}, node(1, 0));
  auto tree = mkEventTree(UnlockMode::AllParents, all);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->totalNodes, 0);
  EXPECT_EQ(tree->allMask, mask(4294967295u));
  EXPECT_EQ(totalTreeCost(*tree), 256u);
}

// Parent masks are not checked against the table. Node 5 names node 1, which is absent, so it
// stays locked until the caller's claimed mask carries bit 1 (value 2); the claimed mask is not
// limited to known nodes either.
TEST(MkEventTree, AcceptsParentsThatAreNotInTheTable) {
  auto tree = mkEventTree(UnlockMode::AllParents, {{NodeId{5}, node(1, 2)}});
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->totalNodes, 1);
  EXPECT_EQ(tree->allMask, mask(32));
  EXPECT_EQ(unlockedSet(*tree, emptyMask), mask(0));
  EXPECT_EQ(unlockedSet(*tree, mask(2)), mask(32));
}

// With parents 3 and claimed 1, AllParents fails because bit 1 is missing, while AnyParent passes
// on bit 0 alone. Extra claimed bits do no harm, as claimed 7 shows, and a parent mask of 0 passes
// in both modes, although no parent bit could ever match under AnyParent.
TEST(UnlockRule, RootsAlwaysUnlockedParentsByMode) {
  struct Case {
    UnlockMode mode;
    std::uint32_t parents, claimed;
    bool unlocked;
  } cases[] = {
      {UnlockMode::AllParents, 0, 0, true},   {UnlockMode::AnyParent, 0, 0, true},
      {UnlockMode::AllParents, 3, 1, false},  {UnlockMode::AnyParent, 3, 1, true},
      {UnlockMode::AllParents, 3, 3, true},   {UnlockMode::AnyParent, 3, 4, false},
      {UnlockMode::AllParents, 3, 7, true},   {UnlockMode::AllParents, 6, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isUnlockedND(c.mode, mask(c.claimed), node(1, c.parents)), c.unlocked)
        << show(c.mode) << " parents " << c.parents << " claimed " << c.claimed;
  }
}

TEST(UnlockRule, ClaimedNodesAreUnlockedTooButUnknownIdsAreNot) {
  EventTree tree = fourNodeTree(UnlockMode::AllParents);
  // Claimed 7 already includes node 2 itself, and isUnlocked still answers true; unlockedSet, in
  // contrast, leaves claimed nodes out. An unknown id answers false even when every bit is
  // claimed.
  EXPECT_TRUE(isUnlocked(tree, mask(7), NodeId{2}));
  EXPECT_FALSE(isUnlocked(tree, mask(1), NodeId{2}));
  for (std::uint32_t claimed : {0u, 15u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(isUnlocked(tree, mask(claimed), NodeId{9}));
  }
}

// Under AnyParent with node 1 claimed (mask 2), root 0 gives 1, node 2 gives 4 and node 3 gives 8,
// together 13. Under AllParents with node 0 claimed, only root 1 is left: node 2 still lacks node
// 1, and so does node 3.
TEST(UnlockedSet, FourNodeTreeUnderBothModes) {
  struct Case {
    UnlockMode mode;
    std::uint32_t claimed, expected;
  } cases[] = {
      {UnlockMode::AllParents, 0, 3},  {UnlockMode::AllParents, 1, 2},
      {UnlockMode::AllParents, 3, 12}, {UnlockMode::AnyParent, 1, 6},
      {UnlockMode::AnyParent, 2, 13},  {UnlockMode::AnyParent, 15, 0},
      // claimed nodes are never answered, even when unlocked
      {UnlockMode::AllParents, 7, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unlockedSet(fourNodeTree(c.mode), mask(c.claimed)), mask(c.expected))
        << show(c.mode) << " claimed " << c.claimed;
  }
}

// The budget is compared with each unlocked node's own cost, and equality is enough. With nodes 0
// and 1 claimed, 600 admits only node 2 at 500, 700 admits node 3 as well, and 499 admits nothing.
TEST(ReachableFrom, EachNodeOnItsOwnWithinTheBudget) {
  EventTree tree = fourNodeTree(UnlockMode::AllParents);
  struct Case {
    std::uint32_t claimed, budget, expected;
  } cases[] = {
      {3, 600, 4}, {3, 700, 12}, {3, 499, 0},
      {0, 500, 3},  // both roots fit alone though together they cost 1000
      {1, 500, 2}, {3, 0xFFFFFFFFu, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reachableFrom(tree, mask(c.claimed), Budget{c.budget}), mask(c.expected))
        << "claimed " << c.claimed << " budget " << c.budget;
  }
}

TEST(TreeQueries, RowsRootsAndTotalCost) {
  EventTree tree = fourNodeTree(UnlockMode::AllParents);
  // Rows come in ascending order, but the ids within a row come in descending order, unlike
  // row1Nodes and allNodeIds.
  EXPECT_EQ(show(nodesByRow(tree)),
            "fromList [(Row {unRow = 1},[NodeId {unNodeId = 1},NodeId {unNodeId = 0}]),"
            "(Row {unRow = 2},[NodeId {unNodeId = 3},NodeId {unNodeId = 2}])]");
  EXPECT_EQ(ids(row1Nodes(tree)), (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(totalTreeCost(tree), 2200u);

  // row1Nodes goes by the empty parent mask, not by the row: node 3 has no parents here and is
  // listed although its position is row 2.
  EventTree rootInRow2 = *mkEventTree(UnlockMode::AllParents, fourNodes(0));
  EXPECT_EQ(ids(row1Nodes(rootInRow2)), (std::vector<std::uint8_t>{0, 1, 3}));

  // Built field by field because mkEventTree refuses an empty list; the queries must still cope
  // with such a tree.
  EventTree empty{{}, 0, emptyMask, UnlockMode::AnyParent};
  EXPECT_EQ(totalTreeCost(empty), 0u);
  EXPECT_TRUE(nodesByRow(empty).empty());
}

TEST(TreeQueries, LookupsAreAbsentExactlyForUnknownIds) {
  EventTree tree = fourNodeTree(UnlockMode::AllParents);
  EXPECT_EQ(nodeCost(tree, NodeId{3}), TicketCost{700});
  EXPECT_EQ(nodeParentMask(tree, NodeId{0}), mask(0));
  EXPECT_EQ(nodeParentMask(tree, NodeId{2}), mask(3));
  EXPECT_EQ(nodeCategory(tree, NodeId{1}), Coins);
  EXPECT_EQ(nodeQty(tree, NodeId{1}), RewardQty{1});
  EXPECT_EQ(nodePosition(tree, NodeId{3}), (NodePosition{Row{2}, Col{2}}));
  // The record is an argument of Just, so it is printed at precedence 11 and gains parentheses.
  EXPECT_EQ(show(nodeData(tree, NodeId{3})), "Just (" + show(node(700, 2, 2, 2)) + ")");

  const NodeId missing{9};
  EXPECT_FALSE(nodeData(tree, missing));
  EXPECT_FALSE(nodeCost(tree, missing));
  EXPECT_FALSE(nodeCategory(tree, missing));
  EXPECT_FALSE(nodeQty(tree, missing));
  EXPECT_FALSE(nodePosition(tree, missing));
  EXPECT_FALSE(nodeParentMask(tree, missing));
}

// The category with its tier prints bare inside the braces because a record field does not count
// as a constructor argument. List elements stay bare for the same reason.
TEST(TreeShow, NodeDataEnclosedFromPrecedence11) {
  NodeData gem{TicketCost{750}, TinkersGem(TomeTier::Modest), RewardQty{1},
               NodePosition{Row{1}, Col{2}}, NodeMask{0}};
  const std::string form =
      "NodeData {ndCost = TicketCost {unTicketCost = 750}, ndCategory = TinkersGem Modest, "
      "ndQty = RewardQty {unRewardQty = 1}, ndPosition = NodePosition {npRow = Row {unRow = 1}, "
      "npCol = Col {unCol = 2}}, ndParentMask = NodeMask {unNodeMask = 0}}";
  EXPECT_EQ(show(gem), form);
  std::string at10, at11;
  showsPrec(10, gem, at10);
  showsPrec(11, gem, at11);
  EXPECT_EQ(at10, form);
  EXPECT_EQ(at11, "(" + form + ")");
  EXPECT_EQ(show(std::vector<NodeData>{gem, gem}), "[" + form + "," + form + "]");
}

TEST(TreeShow, WholeTree) {
  EventTree empty{{}, 0, emptyMask, UnlockMode::AnyParent};
  EXPECT_EQ(show(empty),
            "EventTree {nodeTable = fromList [], totalNodes = 0, allMask = NodeMask {unNodeMask = 0}, "
            "unlockMode = AnyParent}");

  // The list gives node 1 first, but the printed table follows the ids. Each node inside a pair is
  // printed without parentheses.
  auto tree = *mkEventTree(UnlockMode::AllParents, {{NodeId{1}, node(2, 0)}, {NodeId{0}, node(1, 0)}});
  const std::string expected =
      "EventTree {nodeTable = fromList [(NodeId {unNodeId = 0}," + show(node(1, 0)) +
      "),(NodeId {unNodeId = 1}," + show(node(2, 0)) +
      ")], totalNodes = 2, allMask = NodeMask {unNodeMask = 3}, unlockMode = AllParents}";
  EXPECT_EQ(show(tree), expected);
  std::string at11;
  showsPrec(11, tree, at11);
  EXPECT_EQ(at11, "(" + expected + ")");
}

// Copies share one table of nodes; giving a copy a table of its own leaves
// the others as they were, and a moved-from tree reads as empty.
TEST(EventTree, CopiesShareTheirNodesAndStayValues) {
  EventTree tree = *mkEventTree(UnlockMode::AllParents, fourNodes());
  EventTree copy = tree;
  // Equal addresses prove that the copy did not duplicate the table.
  EXPECT_EQ(&*copy.nodeTable, &*tree.nodeTable);

  // Assigning a new table detaches only this copy. Its totalNodes and allMask keep their earlier
  // values, so the check reads the ids from the table itself.
  copy.nodeTable = {{NodeId{9}, node(1, 0)}};
  EXPECT_EQ(tree.nodeTable.size(), 4u);
  EXPECT_EQ(totalTreeCost(tree), 2200u);
  EXPECT_EQ(ids(allNodeIds(copy)), std::vector<std::uint8_t>{9});

  EventTree moved = std::move(tree);
  EXPECT_EQ(moved.nodeTable.size(), 4u);
  // A moved-from tree must act as an empty table rather than a null one, so that find, end and
  // unlockedSet can still be called on it.
  EXPECT_TRUE(tree.nodeTable.empty());  // NOLINT: the moved-from tree is the point
  EXPECT_EQ(tree.nodeTable.find(NodeId{0}), tree.nodeTable.end());
  EXPECT_EQ(unlockedSet(tree, emptyMask), emptyMask);
}
