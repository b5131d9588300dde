// The branch-and-bound search works on cached, scaled whole numbers; these
// tests hold it to the plain rational greedy score, bound and search rules on
// many random trees, odd ones included.

#include "Engine/Search.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Engine/Bound.h"
#include "Engine/Fixtures.h"
#include "Engine/Greedy.h"

namespace {

using namespace EngineTest;
using Core::Budget;
using Core::NodeMask;
using Core::Rational;
using Engine::EnumerateStats;
using Engine::Path;

struct Instance {
  Core::EventTree tree;
  Engine::NodeIndex index;
  Engine::ValueFunction value;
  Rational arcEnergy;
};

class RandomInstances {
 public:
  explicit RandomInstances(unsigned seed) : rng_(seed) {}

  // Up to 12 nodes; odd trees have gaps, late or absent parents, free nodes and ids above 31.
  Instance next(bool odd, bool huge = false) {
    Instance in;
    in.tree.unlockMode = pick(2) == 0 ? Core::UnlockMode::AllParents : Core::UnlockMode::AnyParent;
    int count = 1 + pick(12);
    std::map<int, Rational> values;
    for (int k = 0; k < count; ++k) {
      int id = odd && pick(6) == 0 ? 32 + pick(5) : k;
      Core::NodeData node;
      node.ndCost = Core::TicketCost{static_cast<std::uint16_t>(pick(4) == 0 ? 0 : 1 + pick(40))};
      std::uint32_t parents = 0;
      int span = odd ? 14 : k;
      for (int p = 0; p < span && k > 0; ++p) {
        if (pick(3) == 0) parents |= 1u << p;
      }
      node.ndParentMask = NodeMask{parents};
      in.tree.nodeTable.emplace(nid(id), node);
      long num = pick(4) == 0 ? -pick(9) : pick(30);
      values[id] = huge ? Rational(mpz_class(num) << 80, mpz_class(1 + pick(7))) : q(num, 1 + pick(6));
    }
    for (int j = 0; j < 14; ++j) values.try_emplace(j, q(pick(5), 1 + pick(3)));
    in.value = valuesOf(values);
    in.arcEnergy = q(pick(3) == 0 ? 0 : pick(7), 1 + pick(4));
    try {
      in.index = Engine::buildIndex(in.tree);
    } catch (const Core::ProgramError&) {
      in.tree.unlockMode = Core::UnlockMode::AllParents;
      in.index = Engine::buildIndex(in.tree);
    }
    return in;
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  NodeMask mask() { return NodeMask{static_cast<std::uint32_t>(pick(1 << 14))}; }

 private:
  std::mt19937 rng_;
};

// The search rules written out on plain rationals.
class ReferenceSearch {
 public:
  ReferenceSearch(const Instance& in, Budget budget) : in_(in), budget_(budget.unBudget) {}

  void run(const Rational& factor, NodeMask owned) {
    threshold_ = Engine::greedyScore(in_.tree, in_.value, in_.arcEnergy, owned, Budget{budget_}) * factor;
    visit(owned.unNodeMask, budget_, Rational(), 0);
  }

  std::vector<Path> paths;
  EnumerateStats stats;

 private:
  void visit(std::uint32_t claimed, std::uint32_t remaining, const Rational& value, int lowest) {
    Rational leftover = Rational(static_cast<long>(remaining)) * q(1, 20) * in_.arcEnergy;
    Rational bound = value + leftover +
                     Engine::indexUpperBound(in_.index, in_.tree, in_.value, in_.arcEnergy,
                                             NodeMask{claimed}, Budget{remaining});
    if (bound < threshold_) {
      ++stats.esPruned;
      return;
    }
    ++stats.esExplored;
    paths.push_back(path(NodeMask{claimed}, budget_ - remaining));
    for (const auto& [id, node] : in_.tree.nodeTable) {
      if (id.unNodeId < lowest || id.unNodeId >= 32) continue;
      std::uint32_t bit = 1u << id.unNodeId;
      if ((claimed & bit) != 0 || node.ndCost.unTicketCost > remaining) continue;
      if (!Core::isUnlockedND(in_.tree.unlockMode, NodeMask{claimed}, node)) continue;
      visit(claimed | bit, remaining - node.ndCost.unTicketCost, value + in_.value(id),
            id.unNodeId + 1);
    }
  }

  const Instance& in_;
  std::uint32_t budget_;
  Rational threshold_;
};

std::pair<std::vector<Path>, EnumerateStats> fastSearch(Engine::detail::SearchContext& context,
                                                        const Rational& factor, NodeMask owned,
                                                        Budget budget) {
  std::vector<Path> paths;
  EnumerateStats stats =
      context.search(factor, owned, budget, [&](const Path& p) { paths.push_back(p); });
  return {paths, stats};
}

void expectSameAsReference(RandomInstances& random, bool odd, bool huge, bool wide) {
  Instance in = random.next(odd, huge);
  Engine::detail::SearchContext context(in.index, in.tree, in.value, in.arcEnergy);
  if (huge) {
    EXPECT_FALSE(context.narrow());
  }
  if (wide) context.useWide();
  for (int round = 0; round < 4; ++round) {
    NodeMask claimed = random.mask();
    Budget remaining{static_cast<std::uint32_t>(random.pick(120))};
    ASSERT_EQ(context.greedy(claimed, remaining),
              Engine::greedyScore(in.tree, in.value, in.arcEnergy, claimed, remaining));
    ASSERT_EQ(context.bound(claimed, remaining),
              Engine::indexUpperBound(in.index, in.tree, in.value, in.arcEnergy, claimed, remaining));
  }
  Rational factor = q(random.pick(6), 1 + random.pick(4));
  NodeMask owned{random.mask().unNodeMask & random.mask().unNodeMask};
  Budget budget{static_cast<std::uint32_t>(random.pick(150))};
  ReferenceSearch reference(in, budget);
  reference.run(factor, owned);
  auto [paths, stats] = fastSearch(context, factor, owned, budget);
  ASSERT_EQ(paths, reference.paths) << Core::show(in.tree);
  ASSERT_EQ(stats, reference.stats);
}

TEST(SearchContext, MatchesThePlainRulesOnRandomTrees) {
  RandomInstances random(20261219);
  for (int i = 0; i < 300; ++i) expectSameAsReference(random, false, false, false);
}

TEST(SearchContext, MatchesThePlainRulesOnOddTrees) {
  RandomInstances random(4242);
  for (int i = 0; i < 300; ++i) expectSameAsReference(random, true, false, false);
}

TEST(SearchContext, ArbitraryPrecisionRoadAgrees) {
  RandomInstances random(777);
  for (int i = 0; i < 100; ++i) expectSameAsReference(random, i % 2 == 0, false, true);
  for (int i = 0; i < 100; ++i) expectSameAsReference(random, i % 2 == 0, true, false);
}

TEST(SearchContext, LargestBudgetAndMissingEntries) {
  // A node the index lacks is an item of cost 4294967295 and value 0.
  Core::EventTree tree = makeTree(Core::UnlockMode::AllParents, {{0, 3, 0}, {1, 2, 0}});
  Engine::NodeIndex index;
  index.niEntries[nid(1)] = Engine::NodeEntry{2, Core::emptyMask};
  Engine::ValueFunction v = valuesOf({{0, q(5)}, {1, q(1, 3)}});
  Engine::detail::SearchContext context(index, tree, v, q(1, 7));
  for (std::uint32_t r : {0u, 1u, 2u, 4294967294u, 4294967295u}) {
    EXPECT_EQ(context.bound(Core::emptyMask, Budget{r}),
              Engine::indexUpperBound(index, tree, v, q(1, 7), Core::emptyMask, Budget{r}))
        << r;
    EXPECT_EQ(context.greedy(Core::emptyMask, Budget{r}),
              Engine::greedyScore(tree, v, q(1, 7), Core::emptyMask, Budget{r}))
        << r;
  }
}

}  // namespace
