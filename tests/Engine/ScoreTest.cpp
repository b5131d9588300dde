/*
 * Checks how a path is scored, from the sum of its node values up to a list of scored paths and
 * their printed form. The total value adds the unspent tickets times arc energy over 20 to that
 * sum, and the efficiency divides the total by the whole budget, not by what was spent. The list
 * version has to agree with these single-path functions. Expected results are exact rationals, so
 * they are compared for equality.
 */
#include "Engine/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Fixtures.h"

namespace {

using namespace EngineTest;
using Core::Budget;
using Core::Rational;
using Engine::ScoredPath;

Core::EventTree twoNodes() {
  return makeTree(Core::UnlockMode::AllParents, {{0, 100, 0}, {1, 400, 0}});
}

// Score and efficiency are taken as given and need not fit the path or each other, which lets the
// comparison tests vary one of them alone.
ScoredPath scored(std::uint32_t claimed, std::uint32_t spent, Rational score, Rational eff) {
  return ScoredPath{path(Core::NodeMask{claimed}, spent), Core::Score{score},
                    Core::Efficiency{eff}};
}

TEST(ScorePath, WorkedExampleAndBudgets) {
  Core::EventTree tree = twoNodes();
  Engine::ValueFunction v = valuesOf({{0, q(4)}, {1, q(6)}});
  Engine::Path both = path(Core::NodeMask{3}, 500);
  EXPECT_EQ(Engine::scorePath(tree, v, both).unScore, q(10));
  struct Case {
    std::uint32_t budget;
    Rational total;
    std::optional<Rational> efficiency;
  };
  // With 600 tickets 100 stay unspent and add 100 * 1/5 / 20 = 1. A path that spent more than the
  // budget, 500 of 400, gets no leftover term instead of a negative one. A budget of 0 has no
  // efficiency, as there is nothing to divide by.
  for (const Case& c : std::vector<Case>{{600, q(11), q(11, 600)},
                                         {400, q(10), q(1, 40)},
                                         {500, q(10), q(1, 50)},
                                         {0, q(10), std::nullopt}}) {
    EXPECT_EQ(Engine::totalPathValue(tree, v, q(1, 5), Budget{c.budget}, both).unScore, c.total);
    auto eff = Engine::pathEfficiency(tree, v, q(1, 5), Budget{c.budget}, both);
    ASSERT_EQ(eff.has_value(), c.efficiency.has_value()) << c.budget;
    if (eff) {
      EXPECT_EQ(eff->unEfficiency, *c.efficiency);
    }
  }
  EXPECT_EQ(Core::show(Engine::scoredPaths(tree, v, q(1, 5), Budget{600}, {both}).at(0)),
            "ScoredPath {spPath = Path {pathClaimed = NodeMask {unNodeMask = 3}, pathSpent = "
            "Budget {unBudget = 500}}, spScore = Score {unScore = 11 % 1}, spEfficiency = "
            "Efficiency {unEfficiency = 11 % 600}}");
}

TEST(ScorePath, OnlyNodesOfTheTreeCount) {
  int calls = 0;
  Engine::ValueFunction v = valuesOf({{0, q(3, 2)}, {1, q(5, 4)}, {5, q(100)}}, &calls);
  Core::EventTree tree = twoNodes();
  // Bits 0, 1 and 5 are set, but the tree has no node 5. Its worth of 100 must not show in the
  // sum, 3/2 + 5/4 = 11/4, and the value function must not even be asked for it.
  Engine::Path p = path(Core::NodeMask{0b100011}, 90);
  EXPECT_EQ(Engine::scorePath(tree, v, p).unScore, q(11, 4));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Engine::totalPathValue(tree, v, q(1, 5), Budget{100}, p).unScore, q(57, 20));
  EXPECT_EQ(Engine::scorePath(Core::EventTree{}, v, p).unScore, q(0));
  EXPECT_EQ(Engine::totalPathValue(tree, v, q(0), Budget{100}, p).unScore, q(11, 4));
}

TEST(ScoredPaths, DropsTheEmptyPathAndKeepsOrder) {
  Core::EventTree tree = twoNodes();
  Engine::ValueFunction v = valuesOf({{0, q(3, 2)}, {1, q(-5, 4)}});
  // Claiming nothing is not enough to be dropped: the path with mask 0 that spent 30 stays, with
  // 70 * 1/5 / 20 = 7/10. The path that spent 120 of 100 keeps its bare 3/2, and the repeated path
  // is listed twice.
  std::vector<Engine::Path> input{path(Core::NodeMask{1}, 90), Engine::emptyPath,
                                  path(Core::NodeMask{0}, 30), path(Core::NodeMask{3}, 0),
                                  path(Core::NodeMask{1}, 120), path(Core::NodeMask{1}, 90)};
  std::vector<ScoredPath> result = Engine::scoredPaths(tree, v, q(1, 5), Budget{100}, input);
  std::vector<ScoredPath> expected{
      scored(1, 90, q(16, 10), q(16, 1000)), scored(0, 30, q(7, 10), q(7, 1000)),
      scored(3, 0, q(5, 4), q(5, 400)), scored(1, 120, q(3, 2), q(3, 200)),
      scored(1, 90, q(16, 10), q(16, 1000))};
  EXPECT_EQ(result, expected);
  // Every efficiency is the score over the budget.
  for (const ScoredPath& s : result) {
    EXPECT_EQ(s.spEfficiency.unEfficiency * q(100), s.spScore.unScore);
  }
  // Without a budget no path has an efficiency, so none can be listed.
  EXPECT_TRUE(Engine::scoredPaths(tree, v, q(1, 5), Budget{0}, input).empty());
  EXPECT_TRUE(Engine::scoredPaths(tree, v, q(1, 5), Budget{100}, {}).empty());
}

TEST(ScoredPaths, AgreesWithTotalValueOnManyValues) {
  Core::EventTree tree = eventShapedTree();
  Engine::ValueFunction v = [](Core::NodeId id) {
    // Values are negative up to id 5 and positive from id 6 on, with denominators from 1 to 5, so
    // the sums mix signs and fractions.
    return q(static_cast<long>(id.unNodeId) * 7 - 40, id.unNodeId % 5 + 1);
  };
  std::vector<Engine::Path> input;
  // The masks run 1, 4, 13, 40 and so on up to 88573. None is 0, so no path is dropped and the
  // results line up with the input index by index.
  for (std::uint32_t mask = 1; mask < (1u << 18); mask = mask * 3 + 1) {
    input.push_back(path(Core::NodeMask{mask & 0x3FFFF}, mask % 70000));
  }
  std::vector<ScoredPath> result = Engine::scoredPaths(tree, v, q(3, 7), Budget{51251}, input);
  ASSERT_EQ(result.size(), input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    EXPECT_EQ(result[i].spScore, Engine::totalPathValue(tree, v, q(3, 7), Budget{51251}, input[i]));
    EXPECT_EQ(result[i].spEfficiency,
              *Engine::pathEfficiency(tree, v, q(3, 7), Budget{51251}, input[i]));
  }
}

TEST(CompareScored, HigherFirstWithoutTieBreak) {
  ScoredPath a = scored(1, 0, q(3), q(1, 2));
  ScoredPath b = scored(2, 5, q(5), q(1, 3));
  // The lower score compares as greater, so an ascending sort puts the best path first. Paths that
  // differ only in the other fields compare equal, which leaves their order to the sort.
  EXPECT_EQ(Engine::compareScoredByValue(a, b), std::strong_ordering::greater);
  EXPECT_EQ(Engine::compareScoredByValue(b, a), std::strong_ordering::less);
  EXPECT_EQ(Engine::compareScoredByValue(a, scored(7, 9, q(3), q(0))), std::strong_ordering::equal);
  EXPECT_EQ(Engine::compareScoredByEfficiency(a, b), std::strong_ordering::less);
  EXPECT_EQ(Engine::compareScoredByEfficiency(b, a), std::strong_ordering::greater);
  EXPECT_EQ(Engine::compareScoredByEfficiency(a, scored(7, 9, q(0), q(1, 2))),
            std::strong_ordering::equal);
}

TEST(ScoredPathRecord, EqualityAndPrintableForms) {
  ScoredPath p = scored(1, 500, q(7, 2), q(1, 200));
  EXPECT_EQ(Core::show(p),
            "ScoredPath {spPath = Path {pathClaimed = NodeMask {unNodeMask = 1}, pathSpent = "
            "Budget {unBudget = 500}}, spScore = Score {unScore = 7 % 2}, spEfficiency = "
            "Efficiency {unEfficiency = 1 % 200}}");
  std::string enclosed;
  // Precedence 11 is that of a constructor argument in Haskell's Show, where a record needs
  // parentheses.
  Engine::showsPrec(11, p, enclosed);
  EXPECT_EQ(enclosed, concat({"(", Core::show(p), ")"}));
  EXPECT_EQ(Core::show(scored(0, 0, q(-7, 2), q(0))),
            "ScoredPath {spPath = Path {pathClaimed = NodeMask {unNodeMask = 0}, pathSpent = "
            "Budget {unBudget = 0}}, spScore = Score {unScore = (-7) % 2}, spEfficiency = "
            "Efficiency {unEfficiency = 0 % 1}}");
  EXPECT_EQ(Core::show(std::vector<ScoredPath>{}), "[]");
  EXPECT_TRUE(p == scored(1, 500, q(7, 2), q(1, 200)));
  EXPECT_TRUE(p != scored(1, 500, q(7, 2), q(1, 100)));
  EXPECT_TRUE(p != scored(1, 501, q(7, 2), q(1, 200)));
  EXPECT_FALSE(p != scored(1, 500, q(7, 2), q(1, 200)));
}

}  // namespace
