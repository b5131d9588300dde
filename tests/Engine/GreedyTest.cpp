/*
 * Checks the score that greedyScore reaches by claiming one affordable, unlocked node after
 * another until nothing fits. The score is the sum of the claimed values plus a share for the
 * tickets left over, and the tests compare it exactly, as a rational number.
 */
#include "Engine/Greedy.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Fixtures.h"

namespace {

using namespace EngineTest;
using Core::Rational;
using Core::UnlockMode;

struct Case {
  const char* name;
  Core::EventTree tree;
  std::map<int, Rational> values;
  Rational arcEnergy;
  Core::NodeMask owned;
  std::uint32_t budget;
  Rational expected;
};

TEST(GreedyScore, WorkedCases) {
  auto tieTree = [] { return makeTree(UnlockMode::AllParents, {{0, 4, 0}, {1, 6, 0}, {2, 1, 1}}); };
  auto modes = [](UnlockMode mode) {
    return makeTree(mode, {{0, 1, 0}, {1, 100, 0}, {2, 1, 0b11}});
  };
  // Left-over tickets add arc energy times tickets over 20, and owned nodes add nothing: with all
  // owned, 30 tickets at 1/5 give 3/10. In the tie row 2/4 equals 3/6 per ticket, node 1 is taken,
  // and 3 plus 1/20 is 61/20. The lookahead row also takes node 1 and ends at 10 + 5, though node
  // 0 would have opened node 2 for 20. A fitting node is claimed even at value 0 or -1, where
  // keeping the tickets would score more.
  std::vector<Case> cases{
      {"budget 0", makeTree(UnlockMode::AllParents, {{0, 5, 0}}), {{0, q(3)}}, q(1), {}, 0, q(0)},
      {"nothing fits", makeTree(UnlockMode::AllParents, {{0, 40, 0}}), {{0, q(9)}}, q(1, 5), {}, 30,
       q(3, 10)},
      {"all owned", tieTree(), {{0, q(2)}, {1, q(3)}, {2, q(5)}}, q(1, 5), maskOf({0, 1, 2}), 30,
       q(3, 10)},
      {"tie to higher id", tieTree(), {{0, q(2)}, {1, q(3)}, {2, q(5)}}, q(1), {}, 7, q(61, 20)},
      {"owned unlocks", tieTree(), {{0, q(2)}, {1, q(3)}, {2, q(5)}}, q(1), maskOf({0}), 7, q(8)},
      {"zero values", makeTree(UnlockMode::AllParents, {{0, 5, 0}, {1, 10, 0}}), {}, q(1), {}, 12,
       q(1, 10)},
      {"free node last", makeTree(UnlockMode::AllParents, {{0, 0, 0}, {1, 3, 0}}),
       {{0, q(9)}, {1, q(3)}}, q(0), {}, 3, q(12)},
      {"all parents", modes(UnlockMode::AllParents), {{0, q(1)}, {1, q(1)}, {2, q(10)}}, q(0), {},
       5, q(1)},
      {"any parent", modes(UnlockMode::AnyParent), {{0, q(1)}, {1, q(1)}, {2, q(10)}}, q(0), {}, 5,
       q(11)},
      {"one-step lookahead", makeTree(UnlockMode::AllParents, {{0, 10, 0}, {1, 10, 0}, {2, 5, 1}}),
       {{0, q(10)}, {1, q(10)}, {2, q(10)}}, q(20), {}, 15, q(15)},
      {"free nodes at budget 0", makeTree(UnlockMode::AllParents, {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}}),
       {{0, q(2)}, {1, q(3)}, {2, q(50)}}, q(7), {}, 0, q(5)},
      {"negative value still claimed", makeTree(UnlockMode::AllParents, {{0, 4, 0}}),
       {{0, q(-1)}}, q(20), {}, 4, q(-1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::greedyScore(c.tree, valuesOf(c.values), c.arcEnergy, c.owned,
                                  Core::Budget{c.budget}),
              c.expected)
        << c.name;
  }
}

TEST(GreedyScore, EventShapedTreeWithUnitValues) {
  Core::EventTree tree = eventShapedTree();
  Engine::ValueFunction one = constantValue(q(1));
  // At 2500 nodes 0, 1 and 2 cost 1750, and the 750 left buy no further node. At 51251 nodes 0 to
  // 14 cost 42250, and node 15 at 10000 no longer fits.
  for (auto [budget, expected] : std::vector<std::pair<std::uint32_t, long>>{
           {1000, 2}, {2500, 3}, {51251, 15}, {67251, 18}}) {
    EXPECT_EQ(Engine::greedyScore(tree, one, q(0), Core::emptyMask, Core::Budget{budget}),
              q(expected))
        << budget;
  }
  // 9001 tickets are left at 51251: with arc energy 20 they add 9001.
  EXPECT_EQ(Engine::greedyScore(tree, one, q(20), Core::emptyMask, Core::Budget{51251}),
            q(15 + 9001));
}

TEST(GreedyScore, IdsWithoutABitAreNeverClaimed) {
  // Node 40 is free and worth 5 too, so a score of 10 would mean it had been claimed.
  Core::EventTree tree = makeTree(UnlockMode::AllParents, {{40, 0, 0}, {1, 2, 0}});
  EXPECT_EQ(Engine::greedyScore(tree, constantValue(q(5)), q(0), Core::emptyMask, Core::Budget{9}),
            q(5));
}

}  // namespace
