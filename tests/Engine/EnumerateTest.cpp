/*
 * Checks which nodes can be claimed from a state and which paths the walks over an event tree
 * yield. enumerateAll follows the claim orders and hands paths to a visitor, whose false return
 * ends the walk; enumerateWith adds a rule that must reach a threshold; enumerateIndexed works
 * from a node index, adds nodes by ascending id and returns its paths with statistics. The tests
 * compare exact sequences, so the order of the paths is fixed as well as their contents.
 */
#include "Engine/Enumerate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Fixtures.h"

namespace {

using namespace EngineTest;
using Core::Budget;
using Core::Rational;
using Core::UnlockMode;
using Engine::Path;

std::vector<int> idsOf(const std::vector<Core::NodeId>& ids) {
  std::vector<int> result;
  for (Core::NodeId id : ids) result.push_back(id.unNodeId);
  return result;
}

std::vector<Path> paths(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> list) {
  std::vector<Path> result;
  for (auto [claimed, spent] : list) result.push_back(path(Core::NodeMask{claimed}, spent));
  return result;
}

Core::EventTree threeNodes(UnlockMode mode) {
  return makeTree(mode, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0b11}});
}

TEST(CandidatesFor, ClaimableTest) {
  struct Case {
    Core::EventTree tree;
    Core::NodeMask claimed;
    std::uint32_t remaining;
    std::vector<int> expected;
  };
  Core::EventTree roots = makeTree(UnlockMode::AllParents, {{0, 5, 0}, {1, 6, 0}, {2, 1, 1}});
  // A candidate is unclaimed, unlocked and costs at most what remains: at 6 both roots fit, at 5
  // just the first, and a free node fits even at 0. Id 40 is left out because the 32-bit mask has
  // no bit for it. Bit 30 does count as a parent here, unlike in maskBits, which stops at 27.
  std::vector<Case> cases{
      {threeNodes(UnlockMode::AllParents), maskOf({0}), 10, {1}},
      {threeNodes(UnlockMode::AllParents), maskOf({0, 1}), 10, {2}},
      {threeNodes(UnlockMode::AllParents), maskOf({0, 1}), 0, {}},
      {threeNodes(UnlockMode::AnyParent), maskOf({0}), 10, {1, 2}},
      {roots, Core::emptyMask, 6, {0, 1}},
      {roots, Core::emptyMask, 5, {0}},
      {makeTree(UnlockMode::AllParents, {{0, 0, 0}, {1, 3, 0}, {2, 0, 0b10}}), Core::emptyMask, 0,
       {0}},
      {makeTree(UnlockMode::AllParents, {{3, 1, 0}, {30, 1, 0}, {40, 1, 0}}), Core::emptyMask, 9,
       {3, 30}},
      {makeTree(UnlockMode::AnyParent, {{0, 1, 1u << 30}, {30, 1, 0}}), maskOf({30}), 9, {0}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(idsOf(Engine::candidatesFor(c.tree, c.claimed, Budget{c.remaining})), c.expected)
        << i;
  }
}

TEST(EnumerateAll, EveryClaimOrderInPreOrder) {
  Core::EventTree twoRoots = makeTree(UnlockMode::AllParents, {{0, 10, 0}, {1, 20, 0}});
  auto all = [&](std::uint32_t budget) {
    return collect([&](const Engine::PathVisitor& v) { Engine::enumerateAll(twoRoots, Budget{budget}, v); });
  };
  // Mask 3 appears twice because both claim orders are walked. At 25 either root fits alone, but
  // after node 0 just 15 are left for a cost of 20.
  EXPECT_EQ(all(30), paths({{0, 0}, {1, 10}, {3, 30}, {2, 20}, {3, 30}}));
  EXPECT_EQ(all(25), paths({{0, 0}, {1, 10}, {2, 20}}));
  EXPECT_EQ(all(0), paths({{0, 0}}));
  Core::EventTree small = makeTree(UnlockMode::AllParents, {{0, 1, 0}, {1, 2, 0}});
  EXPECT_EQ(collect([&](const Engine::PathVisitor& v) { Engine::enumerateAll(small, Budget{10}, v); }),
            paths({{0, 0}, {1, 1}, {3, 3}, {2, 2}, {3, 3}}));
}

TEST(EnumerateAll, StopsWhenTheVisitorSaysSo) {
  Core::EventTree tree = eventShapedTree();
  int seen = 0;
  // The visitor returns false on the third path, and that has to end the walk at every depth; a
  // walk that merely left one branch would count further.
  Engine::enumerateAll(tree, Budget{67251}, [&](const Path&) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(collect([&](const Engine::PathVisitor& v) { Engine::enumerateAll(tree, Budget{67251}, v); }, 2),
            paths({{0, 0}, {1, 500}}));
}

TEST(EnumerateAll, NodesWithoutABitEndTheWalk) {
  // Node 33 is free and has no parents, yet the mask cannot record it. Offered as a candidate, it
  // would never become claimed and the walk would not end.
  Core::EventTree tree = makeTree(UnlockMode::AllParents, {{0, 0, 0}, {33, 0, 0}});
  EXPECT_EQ(collect([&](const Engine::PathVisitor& v) { Engine::enumerateAll(tree, Budget{5}, v); }),
            paths({{0, 0}, {1, 0}}));
}

TEST(EnumerateWith, GatesEveryStateBeforeItsPath) {
  auto remainingTickets = [](Core::NodeMask, Budget r) {
    return Rational(static_cast<long>(r.unBudget));
  };
  Core::EventTree twoRoots = makeTree(UnlockMode::AllParents, {{0, 10, 0}, {1, 20, 0}});
  Core::EventTree small = makeTree(UnlockMode::AllParents, {{0, 1, 0}, {1, 2, 0}});
  struct Case {
    const Core::EventTree* tree;
    std::uint32_t budget;
    Rational threshold;
    std::vector<Path> expected;
  };
  // A state whose rule value is below the threshold is dropped with all that would follow it. With
  // budget 30 and threshold 15 the start has 30 and node 0 leaves 20, but node 1 leaves 10 alone
  // or 0 after node 0. In the second row 9 against 9 passes, and in the third even the start
  // fails.
  for (const Case& c : std::vector<Case>{
           {&twoRoots, 30, q(15), paths({{0, 0}, {1, 10}})},
           {&small, 10, q(9), paths({{0, 0}, {1, 1}})},
           {&small, 10, q(11), {}},
       }) {
    EXPECT_EQ(collect([&](const Engine::PathVisitor& v) {
                Engine::enumerateWith(*c.tree, Budget{c.budget}, remainingTickets, c.threshold, v);
              }),
              c.expected);
  }
  // A rule equal to the threshold everywhere gives the sequence of enumerateAll.
  auto all = collect([&](const Engine::PathVisitor& v) { Engine::enumerateAll(twoRoots, Budget{30}, v); });
  auto gated = collect([&](const Engine::PathVisitor& v) {
    Engine::enumerateWith(twoRoots, Budget{30}, [](Core::NodeMask, Budget) { return q(2); }, q(2), v);
  });
  EXPECT_EQ(gated, all);
}

TEST(EnumerateWith, RuleFailureReachesTheConsumerAfterEarlierPaths) {
  Core::EventTree twoRoots = makeTree(UnlockMode::AllParents, {{0, 10, 0}, {1, 20, 0}});
  std::vector<Path> seen;
  auto rule = [](Core::NodeMask claimed, Budget) {
    if (claimed.unNodeMask == 3) throw std::runtime_error("rule failed");
    return q(0);
  };
  // Paths reach the visitor while the walk goes on, so two have arrived when the rule throws at
  // mask 3, and that state's own path has not.
  EXPECT_THROW(Engine::enumerateWith(twoRoots, Budget{30}, rule, q(0),
                                     [&](const Path& p) {
                                       seen.push_back(p);
                                       return true;
                                     }),
               std::runtime_error);
  EXPECT_EQ(seen, paths({{0, 0}, {1, 10}}));
}

struct IndexedCase {
  const char* name;
  Core::EventTree tree;
  std::map<int, Rational> values;
  Rational arcEnergy, factor;
  Core::NodeMask owned;
  std::uint32_t budget;
  std::vector<Path> expected;
  Engine::EnumerateStats stats;
};

// Because nodes are added by ascending id, a mask is found at most once: mask 3 has one entry here
// where enumerateAll lists it twice. The price shows in the row where node 0 needs node 1: node 0
// is not reached after it.
TEST(EnumerateIndexed, WorkedCases) {
  Core::EventTree pair = makeTree(UnlockMode::AllParents, {{0, 10, 0}, {1, 10, 0}});
  std::map<int, Rational> pairValues{{0, q(10)}, {1, q(1)}};
  Core::EventTree tooDear = makeTree(UnlockMode::AllParents, {{0, 30, 0}});
  std::map<int, Rational> ones{{0, q(1)}, {1, q(1)}, {2, q(1)}};
  // The first five rows fit a bound compared with factor times the greedy score. Node 0 is worth
  // 10, so at 4/5 the state with node 1 alone, worth 1, is cut and counted as pruned. In the
  // leftover rows 20 tickets at arc energy 1 are worth 20/20 = 1; passing at factor 2 and failing
  // at 3 fits a bound that counts them twice.
  std::vector<IndexedCase> cases{
      {"factor 4/5", pair, pairValues, q(0), q(4, 5), {}, 10, paths({{0, 0}, {1, 10}}), {1, 2}},
      {"factor 1", pair, pairValues, q(0), q(1), {}, 10, paths({{0, 0}, {1, 10}}), {1, 2}},
      {"factor 2 cuts the start", pair, pairValues, q(0), q(2), {}, 10, {}, {1, 0}},
      {"leftover counted twice", tooDear, {}, q(1), q(2), {}, 20, paths({{0, 0}}), {0, 1}},
      {"leftover counted twice, cut", tooDear, {}, q(1), q(3), {}, 20, {}, {1, 0}},
      {"lower id after higher is never added",
       makeTree(UnlockMode::AllParents, {{0, 1, 0b10}, {1, 1, 0}}), ones, q(0), q(0), {}, 10,
       paths({{0, 0}, {2, 1}}), {0, 2}},
      {"all parents", threeNodes(UnlockMode::AllParents), ones, q(0), q(0), {}, 10,
       paths({{0, 0}, {1, 1}, {3, 2}, {7, 3}, {2, 1}}), {0, 5}},
      {"any parent", threeNodes(UnlockMode::AnyParent), ones, q(0), q(0), {}, 10,
       paths({{0, 0}, {1, 1}, {3, 2}, {7, 3}, {5, 2}, {2, 1}, {6, 2}}), {0, 7}},
      {"owned nodes", threeNodes(UnlockMode::AllParents), ones, q(0), q(0), maskOf({0, 1}), 10,
       paths({{3, 0}, {7, 1}}), {0, 2}},
      {"cost equal to budget", makeTree(UnlockMode::AllParents, {{0, 5, 0}}), ones, q(0), q(0), {},
       5, paths({{0, 0}, {1, 5}}), {0, 2}},
      {"all owned", threeNodes(UnlockMode::AllParents), ones, q(0), q(0), maskOf({0, 1, 2}), 10,
       paths({{7, 0}}), {0, 1}},
      {"ids without a bit", makeTree(UnlockMode::AllParents, {{0, 0, 0}, {35, 0, 0}}), ones, q(0),
       q(0), {}, 3, paths({{0, 0}, {1, 0}}), {0, 2}},
  };
  for (const IndexedCase& c : cases) {
    auto [found, stats] =
        Engine::enumerateIndexed(Engine::buildIndex(c.tree), c.tree, valuesOf(c.values),
                                 c.arcEnergy, c.factor, c.owned, Budget{c.budget});
    EXPECT_EQ(found, c.expected) << c.name;
    // In every row esExplored equals the number of paths returned; states that are cut count in
    // esPruned instead.
    EXPECT_EQ(stats, c.stats) << c.name;
  }
}

TEST(EnumerateIndexed, EventShapedTreeWithoutPruning) {
  Core::EventTree tree = eventShapedTree();
  Engine::NodeIndex index = Engine::buildIndex(tree);
  Engine::ValueFunction one = constantValue(q(1));
  auto run = [&](Core::NodeMask owned, std::uint32_t budget) {
    return Engine::enumerateIndexed(index, tree, one, q(0), q(0), owned, Budget{budget});
  };
  EXPECT_EQ(run(Core::emptyMask, 1000).first,
            paths({{0, 0}, {1, 500}, {5, 1000}, {2, 750}, {4, 500}}));
  // The walk starts at mask 1 with nothing spent, since node 0 is owned. Mask 7 leads to 23 and 71
  // through nodes 4 and 6, but not to 15, as node 3 would raise the sum to 2750.
  EXPECT_EQ(run(maskOf({0}), 2500).first,
            paths({{1, 0}, {3, 750}, {7, 1250}, {23, 2250}, {71, 2250}, {11, 2250}, {19, 1750},
                   {5, 500}}));
  // 67251 is the cost of the whole tree. Nodes 15, 16 and 17 need all lower nodes, so each of them
  // ends exactly one path; the first of these costs 52250, and at 51251 all three are missing.
  for (auto [budget, count] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {67251, 69}, {51251, 66}, {0, 1}}) {
    auto [found, stats] = run(Core::emptyMask, budget);
    EXPECT_EQ(found.size(), count) << budget;
    EXPECT_EQ(stats, (Engine::EnumerateStats{0, count})) << budget;
  }
}

TEST(PathRecords, SizeEqualityAndPrintableForms) {
  // The size is the number of claimed bits: 11 is 0b1011 and gives 3.
  EXPECT_EQ(Engine::pathSize(Engine::emptyPath), 0);
  EXPECT_EQ(Engine::pathSize(path(Core::NodeMask{11}, 0)), 3);
  EXPECT_EQ(Engine::pathSize(path(Core::NodeMask{0xFFFFFFFFu}, 0)), 32);

  Path p = path(maskOf({0}), 500);
  EXPECT_EQ(Core::show(p), "Path {pathClaimed = NodeMask {unNodeMask = 1}, pathSpent = Budget {unBudget = 500}}");
  std::string enclosed, bare;
  Engine::showsPrec(11, p, enclosed);
  Engine::showsPrec(10, p, bare);
  EXPECT_EQ(enclosed, concat({"(", Core::show(p), ")"}));
  EXPECT_EQ(bare, Core::show(p));
  EXPECT_EQ(Core::show(std::vector<Path>{Engine::emptyPath, path(Core::NodeMask{3}, 30)}),
            "[Path {pathClaimed = NodeMask {unNodeMask = 0}, pathSpent = Budget {unBudget = 0}},"
            "Path {pathClaimed = NodeMask {unNodeMask = 3}, pathSpent = Budget {unBudget = 30}}]");
  EXPECT_EQ(Core::show(path(Core::NodeMask{4294967295u}, 4294967295u)),
            "Path {pathClaimed = NodeMask {unNodeMask = 4294967295}, pathSpent = Budget {unBudget "
            "= 4294967295}}");
  EXPECT_TRUE(p == path(maskOf({0}), 500));
  EXPECT_TRUE(p != path(maskOf({0}), 501));
  EXPECT_TRUE(p != path(maskOf({1}), 500));

  EXPECT_EQ(Core::show(Engine::EnumerateStats{4, 17}), "EnumerateStats {esPruned = 4, esExplored = 17}");
  EXPECT_EQ(Core::show(Engine::EnumerateStats{}), "EnumerateStats {esPruned = 0, esExplored = 0}");
  std::string stats;
  Engine::showsPrec(11, Engine::EnumerateStats{4294967295u, 1}, stats);
  EXPECT_EQ(stats, "(EnumerateStats {esPruned = 4294967295, esExplored = 1})");
  // The second pair of parentheses keeps the comma inside the braces from splitting the macro's
  // argument.
  EXPECT_TRUE((Engine::EnumerateStats{1, 2} != Engine::EnumerateStats{2, 1}));
}

}  // namespace
