/*
 * Pins down the Lanternfall node table, the tree built from it and the worth of its nodes under
 * given weights. Expected figures are written out as literals, so a change to the table has to be
 * repeated here. In the masks, bit i stands for node i: 5 is nodes 0 and 2. The tests share the
 * one static tree, read it without changing it and can run in any order; small helpers build masks
 * and weight maps and print values as exact fractions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Builder/Lanternfall/Manual.h"
#include "Core/ProgramError.h"
#include "Core/Show.h"

using namespace Core;
using namespace Builder::Lanternfall;

namespace {

NodeMask mask(std::uint32_t bits) { return NodeMask{bits}; }

// insertWeight() returns the extended map, so each entry is folded into the result of the one
// before; an empty list gives an empty map.
WeightMap weights(std::initializer_list<std::pair<RewardCategory, Rational>> entries) {
  WeightMap map;
  for (const auto& [category, value] : entries) map = insertWeight(category, Weight{value}, map);
  return map;
}

// Takes a bare number so that tests can also ask for ids the table does not have. The result is
// the printed fraction, such as "3 % 2", which shows whether it was reduced.
std::string value(const WeightMap& map, std::uint8_t id) {
  return show(lfValueFunction(map, NodeId{id}).unWeight);
}

// Nodes 0 to `last` inclusive: 16 gives 2^17 - 1 = 131071. `last` must stay below 31, since
// shifting a 32-bit value by 32 is undefined.
std::uint32_t bitsUpTo(int last) { return (std::uint32_t{1} << (last + 1)) - 1; }

}  // namespace

TEST(StaticTable, EighteenNodesWithTheStoredTotalCost) {
  const auto& nodes = lfNodes();
  ASSERT_EQ(nodes.size(), lfNodeCount);
  EXPECT_EQ(lfNodeCount, 18);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // A node's position in the list is its id; the tests below index the list by id and depend on
    // this.
    EXPECT_EQ(nodes[i].first.unNodeId, i);
    sum += nodes[i].second.ndCost.unTicketCost;
  }
  EXPECT_EQ(lfTotalCost, 67251u);
  EXPECT_EQ(sum, lfTotalCost);
  // A map keeps one entry per id, so a size of 18 also shows that no id occurs twice.
  EXPECT_EQ(lfNodeMap().size(), 18u);
}

TEST(StaticTable, EveryNodeAsTheEventDefinesIt) {
  // The position in this array is the node's id. `parents` is a mask, with 0 for a node that needs
  // none: node 10 has 384 = 256 + 128, so its parents are nodes 8 and 7.
  struct Expected {
    const char* category;
    int cost, qty, row, col;
    std::uint32_t parents;
  } expected[] = {
      {"BigRedButton", 500, 1, 1, 1, 0},          {"TinkersGem Modest", 750, 1, 1, 2, 0},
      {"BigRedButton", 500, 1, 1, 3, 0},          {"BigRedButton", 1500, 2, 2, 1, 3},
      {"TinkersGem Modest", 1000, 1, 2, 2, 3},    {"BigRedButton", 1500, 2, 2, 3, 6},
      {"TinkersGem Modest", 1000, 1, 2, 4, 6},    {"TinkersGem Modest", 1000, 1, 3, 1, 24},
      {"TinkersGem Major", 3000, 1, 3, 2, 48},    {"BigRedButton", 1500, 2, 3, 3, 96},
      {"StarTome", 6000, 1, 4, 1, 384},           {"TinkersGem Mega", 4000, 1, 4, 2, 768},
      {"StarTome", 6000, 1, 5, 1, 1024},          {"TinkersGem Mega", 4000, 1, 5, 2, 2048},
      {"TinkersGem Mega", 10000, 1, 6, 1, 12288}, {"TinkersGem Mega", 10000, 1, 7, 1, 16384},
      {"RareOMatic", 15000, 1, 8, 1, 32768},      {"TinkersGem Mega", 1, 1, 9, 1, 65536},
  };
  const auto& nodes = lfNodes();
  // Stops the test on a length mismatch, as the loop would otherwise read past the end of
  // `expected`.
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    const Expected& e = expected[id];
    const std::string form =
        "NodeData {ndCost = TicketCost {unTicketCost = " + std::to_string(e.cost) +
        "}, ndCategory = " + e.category + ", ndQty = RewardQty {unRewardQty = " +
        std::to_string(e.qty) + "}, ndPosition = NodePosition {npRow = Row {unRow = " +
        std::to_string(e.row) + "}, npCol = Col {unCol = " + std::to_string(e.col) +
        "}}, ndParentMask = NodeMask {unNodeMask = " + std::to_string(e.parents) + "}}";
    EXPECT_EQ(nodes[id].first.unNodeId, id);
    EXPECT_EQ(show(nodes[id].second), form) << "node " << id;
    // The lookup map is held to the same text as the list, so the two cannot drift apart.
    EXPECT_EQ(show(lfNodeMap().at(NodeId{static_cast<std::uint8_t>(id)})), form) << "node " << id;
  }
  EXPECT_EQ(modestGem, TinkersGem(TomeTier::Modest));
  EXPECT_EQ(megaGem, TinkersGem(TomeTier::Mega));
}

TEST(StaticTable, ShapeOfTheTree) {
  const EventTree& tree = lfTreeUnsafe();
  EXPECT_EQ(tree.totalNodes, 18);
  // 262143 is 2^18 - 1, one bit for each of the nodes 0 to 17.
  EXPECT_EQ(tree.allMask, mask(262143));
  EXPECT_EQ(tree.unlockMode, UnlockMode::AllParents);
  EXPECT_EQ(totalTreeCost(tree), lfTotalCost);
  // The order inside a row is part of the expectation: nodesByRow() lists ids from high to low,
  // while row1Nodes() below lists them from low to high.
  EXPECT_EQ(show(nodesByRow(tree)),
            "fromList [(Row {unRow = 1},[NodeId {unNodeId = 2},NodeId {unNodeId = 1},NodeId {unNodeId = 0}]),"
            "(Row {unRow = 2},[NodeId {unNodeId = 6},NodeId {unNodeId = 5},NodeId {unNodeId = 4},NodeId {unNodeId = 3}]),"
            "(Row {unRow = 3},[NodeId {unNodeId = 9},NodeId {unNodeId = 8},NodeId {unNodeId = 7}]),"
            "(Row {unRow = 4},[NodeId {unNodeId = 11},NodeId {unNodeId = 10}]),"
            "(Row {unRow = 5},[NodeId {unNodeId = 13},NodeId {unNodeId = 12}]),"
            "(Row {unRow = 6},[NodeId {unNodeId = 14}]),(Row {unRow = 7},[NodeId {unNodeId = 15}]),"
            "(Row {unRow = 8},[NodeId {unNodeId = 16}]),(Row {unRow = 9},[NodeId {unNodeId = 17}])]");
  EXPECT_EQ(show(row1Nodes(tree)),
            "[NodeId {unNodeId = 0},NodeId {unNodeId = 1},NodeId {unNodeId = 2}]");
  EXPECT_EQ(nodeCost(tree, NodeId{17}), TicketCost{1});
  // Id 18 is the first one past the table and has to give an empty result, not a cost of zero.
  EXPECT_FALSE(nodeCost(tree, NodeId{18}));
  EXPECT_EQ(nodeCategory(tree, NodeId{8}), TinkersGem(TomeTier::Major));
  for (std::uint8_t id : {3, 5, 9}) EXPECT_EQ(nodeQty(tree, NodeId{id}), RewardQty{2});
}

TEST(StaticTable, UnlockAndReachability) {
  const EventTree& tree = lfTreeUnsafe();
  EXPECT_EQ(unlockedSet(tree, mask(0)), mask(7));
  // With nodes 0 and 1 claimed, 28 = 4 + 8 + 16 is nodes 2, 3 and 4. Node 2 has no parents, nodes
  // 3 and 4 have both of theirs, and node 5 still lacks node 2. Claimed nodes are left out of the
  // answer.
  EXPECT_EQ(unlockedSet(tree, mask(3)), mask(28));
  EXPECT_EQ(unlockedSet(tree, mask(7)), mask(120));

  // Each node is measured against the budget alone: 500 yields nodes 0 and 2 (mask 5) although it
  // pays for just one of them. Node 1 costs 750 and stays out at 600. After the first row, 1000
  // reaches nodes 4 and 6 (16 + 64 = 80), while nodes 3 and 5 cost 1500.
  struct Case {
    std::uint32_t claimed, budget, expected;
  } cases[] = {{0, 500, 5}, {0, 600, 5}, {0, 499, 0}, {7, 1000, 80}};
  for (const auto& c : cases) {
    EXPECT_EQ(reachableFrom(tree, mask(c.claimed), Budget{c.budget}), mask(c.expected))
        << "claimed " << c.claimed << " budget " << c.budget;
  }

  auto anyParent = mkEventTree(UnlockMode::AnyParent, lfNodes());
  ASSERT_TRUE(anyParent);
  // Node 1 is a parent of nodes 3 to 6, so one claim opens all four; with the parentless nodes 0
  // and 2 that makes 120 + 5 = 125.
  EXPECT_EQ(unlockedSet(*anyParent, mask(2)), mask(125));
}

// Claims everything that unlocks, never `withheld`, until nothing new
// unlocks; answers whether node 17 ever became claimable on the way.
bool lastNodeEverUnlocks(const EventTree& tree, std::uint32_t withheld) {
  const std::uint32_t last = 1u << 17;
  std::uint32_t claimed = 0;
  // Ends because unlockedSet() leaves out claimed nodes, so each further pass adds at least one
  // new bit. With nothing withheld a pass claims one row: 7, then 120, then 896, until node 17
  // shows up.
  for (;;) {
    std::uint32_t next = unlockedSet(tree, mask(claimed)).unNodeMask;
    if (next & last) return true;
    // The withheld node keeps coming back as unlocked, so it must be removed before the test for
    // zero, or the loop would never end. Without node 0 the passes claim 6, 96 and 512, and then
    // nothing is left.
    next &= ~withheld;
    if (next == 0) return false;
    claimed |= next;
  }
}

TEST(StaticTable, LastNodeNeedsEveryOtherNodeUnderAllParents) {
  const EventTree& tree = lfTreeUnsafe();
  EXPECT_EQ(unlockedSet(tree, mask(bitsUpTo(16))), mask(1u << 17));
  EXPECT_TRUE(lastNodeEverUnlocks(tree, 0));
  for (int missing = 0; missing <= 16; ++missing) {
    EXPECT_FALSE(lastNodeEverUnlocks(tree, 1u << missing)) << "without node " << missing;
  }
}

TEST(StaticTree, RejectedTableBecomesTheProgramError) {
  EXPECT_NO_THROW(requireStaticTree(lfTree()));
  try {
    // An empty node list is the simplest table that mkEventTree() turns down; requireStaticTree()
    // has to turn that missing tree into the error.
    requireStaticTree(mkEventTree(UnlockMode::AllParents, {}));
    FAIL() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_STREQ(e.what(), "Builder.Lanternfall.Manual.lfTreeUnsafe: static node data is malformed");
    ASSERT_TRUE(e.origin());
    // The origin is compared exactly: single backslashes once unescaped, and no file extension.
    EXPECT_EQ(e.origin()->file, "src\\Builder\\Lanternfall\\Manual");
    EXPECT_EQ(e.origin()->line, 171);
    EXPECT_EQ(e.origin()->column, 16);
  }
}

TEST(StaticTree, SharedOnceBuilt) {
  // Addresses are compared, not values: repeated calls must hand out the same object and not an
  // equal copy built anew.
  EXPECT_EQ(&lfTreeUnsafe(), &*lfTree());
  EXPECT_EQ(&lfNodes(), &lfNodes());
}

TEST(StaticTree, PrintableForm) {
  const std::string form = show(lfTreeUnsafe());
  const std::string head =
      "EventTree {nodeTable = fromList [(NodeId {unNodeId = 0},NodeData {ndCost = TicketCost "
      "{unTicketCost = 500}, ndCategory = BigRedButton,";
  const std::string tail =
      "ndParentMask = NodeMask {unNodeMask = 65536}})], totalNodes = 18, allMask = NodeMask "
      "{unNodeMask = 262143}, unlockMode = AllParents}";
  EXPECT_EQ(form.substr(0, head.size()), head);
  // Without this check a form shorter than `tail` would make the unsigned subtraction below wrap
  // around and substr() throw.
  ASSERT_GE(form.size(), tail.size());
  EXPECT_EQ(form.substr(form.size() - tail.size()), tail);
  EXPECT_EQ(show(lfNodeMap().at(NodeId{1})),
            "NodeData {ndCost = TicketCost {unTicketCost = 750}, ndCategory = TinkersGem Modest, "
            "ndQty = RewardQty {unRewardQty = 1}, ndPosition = NodePosition {npRow = Row {unRow = 1}, "
            "npCol = Col {unCol = 2}}, ndParentMask = NodeMask {unNodeMask = 0}}");
}

TEST(ValueFunction, WeightTimesQuantityInLowestTerms) {
  const WeightMap none;
  for (std::uint8_t id = 0; id < 18; ++id) EXPECT_EQ(value(none, id), "0 % 1") << int(id);

  // Nodes 3, 5 and 9 carry a quantity of 2, so 3/4 becomes 6/4 and prints as "3 % 2", and 1/2
  // becomes a whole "1 % 1". A negative numerator is printed in parentheses.
  const WeightMap brb = weights({{BigRedButton, ratio(3, 4)}});
  EXPECT_EQ(value(brb, 0), "3 % 4");
  EXPECT_EQ(value(brb, 3), "3 % 2");
  EXPECT_EQ(value(brb, 9), "3 % 2");
  EXPECT_EQ(value(weights({{BigRedButton, ratio(1, 2)}}), 5), "1 % 1");
  EXPECT_EQ(value(weights({{BigRedButton, ratio(-1, 3)}}), 3), "(-2) % 3");
}

TEST(ValueFunction, GemTiersAreDistinctCategories) {
  // No node in the table holds a Mythic gem, so the weight of 100 must show up nowhere; the Modest
  // node 1 and the Major node 8 get nothing from the Mega weight either.
  const WeightMap mega = weights({{megaGem, Rational(7)}, {TinkersGem(TomeTier::Mythic), Rational(100)}});
  EXPECT_EQ(value(mega, 11), "7 % 1");
  EXPECT_EQ(value(mega, 17), "7 % 1");
  EXPECT_EQ(value(mega, 1), "0 % 1");
  EXPECT_EQ(value(mega, 8), "0 % 1");
  EXPECT_EQ(value(weights({{TinkersGem(TomeTier::Major), Rational(5)}}), 8), "5 % 1");
}

TEST(ValueFunction, UnknownIdsAreWorthNothing) {
  // Every category in the table has a weight above zero here, so a zero below can come only from
  // the id. 18 is the first unknown id and 255 the largest the type can hold.
  const WeightMap everything = weights({{BigRedButton, Rational(1)},
                                        {modestGem, Rational(2)},
                                        {TinkersGem(TomeTier::Major), Rational(3)},
                                        {megaGem, Rational(4)},
                                        {StarTome, Rational(5)},
                                        {RareOMatic, Rational(6)}});
  EXPECT_EQ(value(everything, 16), "6 % 1");
  EXPECT_EQ(value(everything, 18), "0 % 1");
  EXPECT_EQ(value(everything, 255), "0 % 1");
  // The form with the weights bound in has to agree with the direct call, for unknown ids too;
  // node 12 is one StarTome, hence 5.
  auto bound = lfValueFunctionFor(everything);
  EXPECT_EQ(bound(NodeId{12}), Rational(5));
  EXPECT_EQ(bound(NodeId{18}), Rational(0));
}
