/*
 * Checks the fractional knapsack and the index upper bound against sums worked by hand. The bound
 * turns unclaimed nodes into items, a locked node's item carrying the cost and worth of its
 * unclaimed ancestors too. It fills the remaining tickets with these items, best worth per ticket
 * first, and adds the tickets times arc energy over 20. That last term counts every remaining
 * ticket, even those the items use up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Bound.h"
#include "Engine/Fixtures.h"
#include "Engine/Knapsack.h"

namespace {

using namespace EngineTest;
using Core::Rational;
using Engine::KnapsackItem;

// Items as (value, cost); the ratio is deliberately a nonsense key.
std::vector<KnapsackItem> items(std::vector<std::pair<Rational, std::uint32_t>> list) {
  std::vector<KnapsackItem> result;
  // The ratio -99 matches none of the values and costs, so a sum worked out from it would come out
  // wrong.
  for (auto& [value, cost] : list) result.push_back(KnapsackItem{q(-99), value, cost});
  return result;
}

TEST(FractionalKnapsack, TakesItemsInListOrder) {
  struct Case {
    Rational capacity;
    std::vector<std::pair<Rational, std::uint32_t>> list;
    Rational expected;
  };
  // Taking stops once the capacity is used up, so a free item counts only while some is left:
  // capacity 3 with (2, 0), (4, 3) gives 6, but capacity 10 with (5, 4), (7, 6), (50, 0) gives 12.
  // An item too large for the rest is split, 6 + 9 * 6/9 = 12, which ends the filling before (100,
  // 1). Negative worth is not skipped: 0 - 2 + 8 * 2/4 = 2.
  for (const Case& c : std::vector<Case>{
           {q(5), {}, q(0)},
           {q(-3), {}, q(0)},
           {q(0), {{q(2), 0}, {q(4), 3}}, q(0)},
           {q(-1), {{q(2), 0}}, q(0)},
           {q(10), {{q(6), 4}, {q(9), 9}, {q(100), 1}}, q(12)},
           {q(10), {{q(5), 4}, {q(7), 6}, {q(50), 0}}, q(12)},
           {q(3), {{q(2), 0}, {q(4), 3}}, q(6)},
           {q(5), {{q(3), 10}}, q(3, 2)},
           {q(5, 2), {{q(4), 2}, {q(6), 3}}, q(5)},
           {q(7), {{q(0), 3}, {q(-2), 2}, {q(8), 4}}, q(2)},
           {q(10), {{q(30), 20}, {q(5), 1}}, q(15)},
       }) {
    EXPECT_EQ(Engine::fractionalKnapsack(c.capacity, items(c.list)), c.expected)
        << Core::show(c.capacity);
  }
}

TEST(IndexUpperBound, ItemsByEffectiveRatioThenLeftover) {
  // Roots 0 and 1 (10 each), node 2 (5) under 0, all worth 10.
  Core::EventTree tree =
      makeTree(Core::UnlockMode::AllParents, {{0, 10, 0}, {1, 10, 0}, {2, 5, 1}});
  Engine::NodeIndex index = Engine::buildIndex(tree);
  Engine::ValueFunction ten = constantValue(q(10));
  // Node 2 is locked behind node 0, so its item costs 15 and is worth 20, the best ratio and an
  // exact fit. The leftover adds 15 * 20/20 = 15.
  EXPECT_EQ(Engine::indexUpperBound(index, tree, ten, q(20), Core::emptyMask, Core::Budget{15}),
            q(35));
  // Every node claimed: the leftover term alone.
  EXPECT_EQ(Engine::indexUpperBound(index, tree, ten, q(1, 5), maskOf({0, 1, 2}), Core::Budget{7}),
            q(7, 100));
  // No tickets: 0 even with free nodes.
  Core::EventTree free = makeTree(Core::UnlockMode::AllParents, {{0, 0, 0}});
  EXPECT_EQ(Engine::indexUpperBound(Engine::buildIndex(free), free, ten, q(3), Core::emptyMask,
                                    Core::Budget{0}),
            q(0));
}

TEST(IndexUpperBound, FreeItemsComeLastAndTiesKeepIdOrder) {
  // Effective (cost, value): node 0 (5, 10), node 1 (0, 7).
  Core::EventTree tree = makeTree(Core::UnlockMode::AllParents, {{0, 5, 0}, {1, 0, 0}});
  Engine::NodeIndex index = Engine::buildIndex(tree);
  Engine::ValueFunction v = valuesOf({{0, q(10)}, {1, q(7)}});
  EXPECT_EQ(Engine::indexUpperBound(index, tree, v, q(0), Core::emptyMask, Core::Budget{5}),
            q(10));
  // Equal ratios, one fits whole: the lower id is taken whole first.
  Core::EventTree tie = makeTree(Core::UnlockMode::AllParents, {{0, 4, 0}, {1, 2, 0}});
  Engine::ValueFunction w = valuesOf({{0, q(8)}, {1, q(4)}});
  EXPECT_EQ(Engine::indexUpperBound(Engine::buildIndex(tie), tie, w, q(0), Core::emptyMask,
                                    Core::Budget{5}),
            q(10));
  // A locked node with its unclaimed ancestors: R = 10, A = 1/5, items (4, 6), (9, 9), (12, 100).
  Core::EventTree chain =
      makeTree(Core::UnlockMode::AllParents, {{0, 4, 0}, {1, 5, 1}, {2, 12, 0}});
  Engine::ValueFunction u = valuesOf({{0, q(6)}, {1, q(3)}, {2, q(100)}});
  // An item dearer than all remaining tickets is left out, not split, so the 100 adds nothing. The
  // rest gives 6 + 9 * 6/9 = 12, and the leftover 10 * 1/5 / 20 = 1/10.
  EXPECT_EQ(Engine::indexUpperBound(Engine::buildIndex(chain), chain, u, q(1, 5), Core::emptyMask,
                                    Core::Budget{10}),
            q(121, 10));
}

TEST(IndexUpperBound, EventShapedTreeAtThousandTickets) {
  Core::EventTree tree = eventShapedTree();
  Engine::NodeIndex index = Engine::buildIndex(tree);
  Engine::ValueFunction one = constantValue(q(1));
  EXPECT_EQ(Engine::indexUpperBound(index, tree, one, q(0), Core::emptyMask, Core::Budget{1000}),
            q(2));
  EXPECT_EQ(Engine::indexUpperBound(index, tree, one, q(20), Core::emptyMask, Core::Budget{1000}),
            q(1002));
}

TEST(IndexUpperBound, NodeMissingFromIndexIsAnItemOnlyAtTheLargestBudget) {
  Core::EventTree tree = makeTree(Core::UnlockMode::AllParents, {{0, 1, 0}});
  Engine::NodeIndex empty;
  Engine::ValueFunction v = valuesOf({{0, q(5)}});
  // The missing node counts as cost 4294967295 and worth 0, so its value of 5 shows at neither
  // budget.
  EXPECT_EQ(Engine::indexUpperBound(empty, tree, v, q(0), Core::emptyMask, Core::Budget{100}),
            q(0));
  EXPECT_EQ(Engine::indexUpperBound(empty, tree, v, q(0), Core::emptyMask,
                                    Core::Budget{4294967295u}),
            q(0));
  // Beside a node of negative worth: only at the largest budget does the missing
  // node (ratio 0) come first and use up every ticket.
  Core::EventTree two = makeTree(Core::UnlockMode::AllParents, {{0, 1, 0}, {1, 1, 0}});
  Engine::NodeIndex partial;
  partial.niEntries[nid(1)] = Engine::NodeEntry{1, Core::emptyMask};
  Engine::ValueFunction w = valuesOf({{0, q(5)}, {1, q(-1)}});
  EXPECT_EQ(Engine::indexUpperBound(partial, two, w, q(0), Core::emptyMask, Core::Budget{100}),
            q(-1));
  EXPECT_EQ(Engine::indexUpperBound(partial, two, w, q(0), Core::emptyMask,
                                    Core::Budget{4294967295u}),
            q(0));
}

}  // namespace
