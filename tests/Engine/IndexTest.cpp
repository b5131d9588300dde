/*
 * Checks the index that buildIndex derives from an event tree: the cost of a node and its chain, a
 * mask of the ancestors needed before it. nodeEffCost and nodeEffValue then sum over the chain
 * without the claimed nodes, and nodeAdjustedEff divides value by cost. The tests cover both
 * unlock modes, parent masks that are not well formed, ids without an entry, and equality and
 * printed text.
 */
#include "Engine/Index.h"

#include <gtest/gtest.h>

#include <vector>

#include "Core/ProgramError.h"
#include "Engine/Fixtures.h"

namespace {

using namespace EngineTest;
using Core::NodeMask;
using Core::UnlockMode;
using Engine::NodeEntry;

std::vector<int> bitsOf(std::uint32_t mask) {
  std::vector<int> ids;
  for (Core::NodeId id : Engine::maskBits(NodeMask{mask})) ids.push_back(id.unNodeId);
  return ids;
}

// Bits 28 to 31 are passed over, so a mask holding nothing else lists no ids; the tests with high
// parent bits rest on this.
TEST(MaskBits, ListsIdsZeroTo27Ascending) {
  EXPECT_EQ(bitsOf(0), std::vector<int>{});
  EXPECT_EQ(bitsOf(0xF0000000u), std::vector<int>{});
  EXPECT_EQ(bitsOf((1u << 27) | (1u << 3)), (std::vector<int>{3, 27}));
  std::vector<int> all;
  for (int i = 0; i < 28; ++i) all.push_back(i);
  EXPECT_EQ(bitsOf(0xFFFFFFFFu), all);
}

// Four nodes: 0 (10) and 1 (20) roots, 2 (5) under both, 3 (7) under 2.
Core::EventTree fourNodes(UnlockMode mode, std::uint16_t costOfOne = 20) {
  return makeTree(mode, {{0, 10, 0}, {1, costOfOne, 0}, {2, 5, 0b11}, {3, 7, 0b100}});
}

std::uint32_t chainOf(const Engine::NodeIndex& index, int id) {
  return index.niEntries.at(nid(id)).neChainMask.unNodeMask;
}

TEST(BuildIndex, ChainsUnderBothModes) {
  struct Case {
    UnlockMode mode;
    std::uint16_t costOfOne;
    std::vector<std::uint32_t> chains;
  };
  // Under AllParents a chain gathers both parents and their chains, so node 3 gets 0b111. Under
  // AnyParent just the cheaper parent is followed: node 0 at 10 beats node 1 at 20, giving 1 for
  // node 2 and 0b101 for node 3. In the last row both cost 10 and the lower id wins.
  for (const Case& c : std::vector<Case>{{UnlockMode::AllParents, 20, {0, 0, 3, 7}},
                                         {UnlockMode::AnyParent, 20, {0, 0, 1, 5}},
                                         {UnlockMode::AnyParent, 10, {0, 0, 1, 5}}}) {
    Engine::NodeIndex index = Engine::buildIndex(fourNodes(c.mode, c.costOfOne));
    ASSERT_EQ(index.niEntries.size(), 4u);
    std::vector<std::uint32_t> costs{10, c.costOfOne, 5, 7};
    for (int id = 0; id < 4; ++id) {
      EXPECT_EQ(chainOf(index, id), c.chains[id]) << id;
      EXPECT_EQ(index.niEntries.at(nid(id)).neCost, costs[id]) << id;
    }
  }
}

TEST(BuildIndex, EventShapedTreeUnderBothModes) {
  Core::EventTree tree = eventShapedTree();
  Engine::NodeIndex all = Engine::buildIndex(tree);
  EXPECT_EQ(chainOf(all, 0), 0u);
  EXPECT_EQ(chainOf(all, 3), maskOf({0, 1}).unNodeMask);
  // 27 is 0b11011: parents 3 and 4 plus their common ancestors 0 and 1.
  EXPECT_EQ(Core::show(all.niEntries.at(nid(7))),
            "NodeEntry {neCost = 1000, neChainMask = NodeMask {unNodeMask = 27}}");
  EXPECT_EQ(chainOf(all, 8), maskOf({0, 1, 2, 4, 5}).unNodeMask);
  EXPECT_EQ(chainOf(all, 17), (1u << 17) - 1);
  // Shared ancestors are bits in one mask, so they are paid for once: node 3 costs 1500 + 500 +
  // 750, and node 17 costs the whole tree.
  EXPECT_EQ(Engine::nodeEffCost(all, Core::emptyMask, nid(3)), 2750u);
  EXPECT_EQ(Engine::nodeEffCost(all, Core::emptyMask, nid(17)), 67251u);

  // The mode takes effect while the index is built, so the change needs a new index. Node 11 now
  // follows the cheaper parent at each step: 9 rather than 8, then 6, then 2.
  tree.unlockMode = UnlockMode::AnyParent;
  Engine::NodeIndex any = Engine::buildIndex(tree);
  EXPECT_EQ(chainOf(any, 3), maskOf({0}).unNodeMask);
  EXPECT_EQ(chainOf(any, 5), maskOf({2}).unNodeMask);
  EXPECT_EQ(chainOf(any, 7), maskOf({0, 4}).unNodeMask);
  EXPECT_EQ(chainOf(any, 11), maskOf({2, 6, 9}).unNodeMask);
}

TEST(BuildIndex, OddParentsFollowTheOnePassRule) {
  // Node 0 under 2, node 2 under 1: 2 is not visited before 0, so only its bit enters.
  Engine::NodeIndex later = Engine::buildIndex(
      makeTree(UnlockMode::AllParents, {{0, 1, 0b100}, {1, 1, 0}, {2, 1, 0b10}}));
  // A chain uses just the chains already built, in ascending id, so node 0 misses node 1 and its
  // effective cost comes out short by that node.
  EXPECT_EQ(chainOf(later, 0), 0b100u);
  EXPECT_EQ(chainOf(later, 2), 0b10u);

  // A parent that is no node costs 0 under AnyParent and wins over a costly one.
  Core::EventTree absent = makeTree(UnlockMode::AnyParent, {{0, 5, 0}, {2, 1, 0b11}});
  EXPECT_EQ(chainOf(Engine::buildIndex(absent), 2), 0b10u);
  absent.unlockMode = UnlockMode::AllParents;
  EXPECT_EQ(chainOf(Engine::buildIndex(absent), 2), 0b11u);

  // A node naming itself; bit 28 ignored; only high bits under AllParents.
  Engine::NodeIndex odd = Engine::buildIndex(makeTree(
      UnlockMode::AllParents, {{0, 3, (1u << 28) | 1u}, {1, 4, 0b10}, {2, 1, 0xF0000000u}}));
  EXPECT_EQ(chainOf(odd, 0), 1u);
  EXPECT_EQ(chainOf(odd, 1), 0b10u);
  // Without any listed parent the node counts as a root under AllParents.
  EXPECT_EQ(chainOf(odd, 2), 0u);
  EXPECT_EQ(Engine::nodeEffCost(odd, Core::emptyMask, nid(1)), 8u);  // own cost twice

  // Node 0 names its child 1 as a parent: 1 takes its own bit over with 0's chain.
  for (UnlockMode mode : {UnlockMode::AllParents, UnlockMode::AnyParent}) {
    Engine::NodeIndex loop = Engine::buildIndex(makeTree(mode, {{0, 2, 0b10}, {1, 3, 0b1}}));
    // One pass cannot run in circles: node 0 takes the bare bit 1, as node 1 has no chain yet, and
    // node 1 then adds bit 0 to that.
    EXPECT_EQ(chainOf(loop, 0), 0b10u);
    EXPECT_EQ(chainOf(loop, 1), 0b11u);
  }
}

TEST(BuildIndex, EmptyTableAndTwoNodesPrint) {
  EXPECT_EQ(Core::show(Engine::buildIndex(Core::EventTree{})), "NodeIndex {niEntries = fromList []}");
  // With a single parent both modes choose the same chain, so one text serves for both.
  for (UnlockMode mode : {UnlockMode::AllParents, UnlockMode::AnyParent}) {
    EXPECT_EQ(Core::show(Engine::buildIndex(makeTree(mode, {{0, 500, 0}, {1, 750, 1}}))),
              "NodeIndex {niEntries = fromList [(NodeId {unNodeId = 0},NodeEntry {neCost = 500, "
              "neChainMask = NodeMask {unNodeMask = 0}}),(NodeId {unNodeId = 1},NodeEntry {neCost "
              "= 750, neChainMask = NodeMask {unNodeMask = 1}})]}");
  }
}

// AnyParent has to pick a cheapest parent, and bit 29 is not listed, so there is none to pick and
// the build throws. Under AllParents such a node becomes a root instead.
TEST(BuildIndex, AnyParentWithOnlyHighParentBitsFails) {
  Core::EventTree tree = makeTree(UnlockMode::AnyParent, {{0, 1, 0}, {1, 1, 1u << 29}});
  try {
    Engine::buildIndex(tree);
    FAIL() << "no failure";
  } catch (const Core::ProgramError& e) {
    EXPECT_STREQ(e.what(), "minimumBy: empty structure");
  }
}

TEST(EffectiveCostAndValue, FourNodeExamples) {
  Engine::ValueFunction v = valuesOf({{0, q(1, 2)}, {1, q(1, 3)}, {2, q(1)}, {3, q(2)}});
  Engine::NodeIndex all = Engine::buildIndex(fourNodes(UnlockMode::AllParents));
  Engine::NodeIndex any = Engine::buildIndex(fourNodes(UnlockMode::AnyParent));
  struct Case {
    const Engine::NodeIndex* index;
    NodeMask claimed;
    std::uint32_t cost;
    Core::Rational value, adjusted;
  };
  // Under AllParents node 3 costs 10 + 20 + 5 + 7 = 42 and is worth 1/2 + 1/3 + 1 + 2 = 23/6, so
  // 23/252 per ticket. A claimed ancestor drops out of both sums, but claiming node 3 itself
  // changes nothing, as its own share is added regardless.
  for (const Case& c : std::vector<Case>{
           {&all, Core::emptyMask, 42, q(23, 6), q(23, 252)},
           {&all, maskOf({0}), 32, q(10, 3), q(5, 48)},
           {&all, maskOf({3}), 42, q(23, 6), q(23, 252)},
           {&any, Core::emptyMask, 22, q(7, 2), q(7, 44)},
       }) {
    EXPECT_EQ(Engine::nodeEffCost(*c.index, c.claimed, nid(3)), c.cost);
    EXPECT_EQ(Engine::nodeEffValue(*c.index, v, c.claimed, nid(3)), c.value);
    EXPECT_EQ(Engine::nodeAdjustedEff(*c.index, v, c.claimed, nid(3)), c.adjusted);
  }
  // A root: its own cost and value.
  EXPECT_EQ(Engine::nodeEffCost(all, Core::emptyMask, nid(1)), 20u);
  EXPECT_EQ(Engine::nodeAdjustedEff(all, v, Core::emptyMask, nid(1)), q(1, 60));
}

TEST(EffectiveCostAndValue, MissingNodesAndZeroCosts) {
  int calls = 0;
  Engine::ValueFunction v = valuesOf({{0, q(5)}, {1, q(7)}}, &calls);
  Engine::NodeIndex index = Engine::buildIndex(fourNodes(UnlockMode::AllParents));
  // An id without an entry gets the largest 32-bit cost and value 0, without a call to the value
  // function.
  EXPECT_EQ(Engine::nodeEffCost(index, Core::emptyMask, nid(9)), 4294967295u);
  EXPECT_EQ(Engine::nodeEffValue(index, v, Core::emptyMask, nid(9)), q(0));
  EXPECT_EQ(Engine::nodeAdjustedEff(index, v, Core::emptyMask, nid(9)), q(0));
  EXPECT_EQ(calls, 0);

  // A chain member without an entry adds no cost but still its value.
  Engine::NodeIndex partial;
  partial.niEntries[nid(2)] = NodeEntry{4, maskOf({0, 1})};
  partial.niEntries[nid(1)] = NodeEntry{6, Core::emptyMask};
  Engine::ValueFunction w = valuesOf({{0, q(5)}, {1, q(7)}, {2, q(1)}});
  // Node 0 has no entry, so the cost is 4 + 6, while the value is still 1 + 5 + 7.
  EXPECT_EQ(Engine::nodeEffCost(partial, Core::emptyMask, nid(2)), 10u);
  EXPECT_EQ(Engine::nodeEffValue(partial, w, Core::emptyMask, nid(2)), q(13));

  // Zero effective cost: adjusted efficiency 0 whatever the value.
  Engine::NodeIndex free;
  free.niEntries[nid(0)] = NodeEntry{0, Core::emptyMask};
  // Node 0 is worth 5 here; the fixed result 0 stands in for a division by zero.
  EXPECT_EQ(Engine::nodeAdjustedEff(free, w, Core::emptyMask, nid(0)), q(0));
}

TEST(NodeEntryAndIndex, EqualityAndPrecedence) {
  NodeEntry root{500, Core::emptyMask};
  std::string enclosed;
  Engine::showsPrec(11, root, enclosed);
  EXPECT_EQ(enclosed, "(NodeEntry {neCost = 500, neChainMask = NodeMask {unNodeMask = 0}})");
  std::string bare;
  Engine::showsPrec(10, root, bare);
  EXPECT_EQ(bare, "NodeEntry {neCost = 500, neChainMask = NodeMask {unNodeMask = 0}}");
  EXPECT_EQ(Core::show(NodeEntry{4294967295u, NodeMask{4294967295u}}),
            "NodeEntry {neCost = 4294967295, neChainMask = NodeMask {unNodeMask = 4294967295}}");

  EXPECT_TRUE((root == NodeEntry{500, Core::emptyMask}));
  EXPECT_TRUE((root != NodeEntry{500, NodeMask{1}}));
  EXPECT_TRUE((root != NodeEntry{501, Core::emptyMask}));

  Engine::NodeIndex a, b, c;
  a.niEntries[nid(0)] = root;
  a.niEntries[nid(1)] = NodeEntry{7, NodeMask{1}};
  b.niEntries[nid(1)] = NodeEntry{7, NodeMask{1}};
  b.niEntries[nid(0)] = root;
  c.niEntries[nid(0)] = root;
  Engine::NodeIndex single;
  single.niEntries[nid(0)] = root;
  EXPECT_EQ(Core::show(single),
            "NodeIndex {niEntries = fromList [(NodeId {unNodeId = 0},NodeEntry {neCost = 500, "
            "neChainMask = NodeMask {unNodeMask = 0}})]}");
  // Equality depends on the entries, not on the order in which they were inserted.
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  std::string list;
  Core::showList(std::vector<NodeEntry>{root, root}, list);
  EXPECT_EQ(list,
            "[NodeEntry {neCost = 500, neChainMask = NodeMask {unNodeMask = 0}},NodeEntry {neCost "
            "= 500, neChainMask = NodeMask {unNodeMask = 0}}]");
}

}  // namespace
