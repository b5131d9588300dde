// The branch-and-bound search works on cached, scaled whole numbers; these
// tests hold it to the plain rational greedy score, bound and search rules on
// many random trees, odd ones included.

#include "Engine/Search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Core/ProgramError.h"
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

// What one search works on. The index may deliberately disagree with the tree, so it is kept
// beside it and not rebuilt from it.
struct Instance {
  Core::EventTree tree;
  Engine::NodeIndex index;
  Engine::ValueFunction value;
  Rational arcEnergy;
};

// How a random instance departs from a plain event-like tree.
struct Shape {
  bool odd = false;           // gaps, late or absent parents, ids 28 to 36, parent bits 28 to 31
  bool scrambledIndex = false;  // an index of its own: dear costs that wrap, stray chains and ids
  enum class Magnitude { Small, NearWordLimit, Huge } magnitude = Magnitude::Small;
};

class RandomInstances {
 public:
  explicit RandomInstances(unsigned seed) : rng_(seed) {}

  // Up to 12 nodes of the given shape.
  Instance next(Shape shape) {
    Instance in;
    in.tree.unlockMode = pick(2) == 0 ? Core::UnlockMode::AllParents : Core::UnlockMode::AnyParent;
    int count = 1 + pick(12);
    std::map<int, Rational> values;
    std::map<Core::NodeId, Core::NodeData> table;
    for (int k = 0; k < count; ++k) {
      // Odd ids start at 28 to straddle the 32 bits of a mask: ids 32 to 36 have no bit and can
      // never be claimed.
      int id = shape.odd && pick(5) == 0 ? 28 + pick(9) : k;
      Core::NodeData node;
      node.ndCost = Core::TicketCost{static_cast<std::uint16_t>(pick(4) == 0 ? 0 : 1 + pick(40))};
      std::uint32_t parents = 0;
      // A plain node draws its parents from lower ids only. An odd one draws from bits 0 to 13,
      // which may name itself, a later node or none at all.
      int span = shape.odd ? 14 : k;
      for (int p = 0; p < span && k > 0; ++p) {
        if (pick(3) == 0) parents |= 1u << p;
      }
      if (shape.odd && pick(4) == 0) parents |= 1u << (28 + pick(4));
      node.ndParentMask = NodeMask{parents};
      // An odd id may be drawn twice. The first node then stays, while its value is that of the
      // last draw, so the tree can have fewer nodes than count.
      table.emplace(nid(id), node);
      values[id] = valueOf(shape.magnitude);
    }
    in.tree.nodeTable = std::move(table);
    // Ids the tree lacks get values as well, because a scrambled chain mask may name them.
    for (int j = 0; j < 14; ++j) {
      bool whole = shape.magnitude == Shape::Magnitude::NearWordLimit;
      values.try_emplace(j, whole ? valueOf(shape.magnitude) : q(pick(5), 1 + pick(3)));
    }
    in.value = valuesOf(values);
    // Near the word limit the arc energy is whole, so a twentieth of it has a denominator of at
    // most 20. A value of about 2^58 scaled by 20 is 5 * 2^60, still below 2^63, while two of them
    // together are not.
    in.arcEnergy = shape.magnitude == Shape::Magnitude::NearWordLimit
                       ? q(pick(4) - 1)
                       : q(pick(3) == 0 ? 0 : pick(8) - 1, 1 + pick(4));
    // Some trees have no index under the any-parent rule. The mode is then changed before the
    // index is built again, so that tree and index follow the same rule.
    try {
      in.index = Engine::buildIndex(in.tree);
    } catch (const Core::ProgramError&) {
      in.tree.unlockMode = Core::UnlockMode::AllParents;
      in.index = Engine::buildIndex(in.tree);
    }
    if (shape.scrambledIndex) scramble(in.index);
    return in;
  }

  // The seed fixes the engine's numbers, but how the distribution maps them is up to the standard
  // library, so another library may give other trees. Adding or removing a draw changes all
  // instances after it.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // Mostly low ids, now and then with bits 28 to 31.
  NodeMask mask() {
    auto high = static_cast<std::uint32_t>(pick(4) == 0 ? pick(16) : 0);
    return NodeMask{static_cast<std::uint32_t>(pick(1 << 14)) | high << 28};
  }

 private:
  Rational valueOf(Shape::Magnitude magnitude) {
    long num = pick(4) == 0 ? -pick(9) : pick(30);
    switch (magnitude) {
      case Shape::Magnitude::Small:
        return q(num, 1 + pick(6));
      case Shape::Magnitude::NearWordLimit:  // times a denominator of at most 20, below 2^63
        return Rational((mpz_class(1) << 58) + pick(1 << 20)) * (pick(3) == 0 ? -1 : 1);
      // A numerator of 0 becomes 1, so each huge value is at least 2^80 / 7 in size. The check
      // that such a context is not narrow relies on this.
      case Shape::Magnitude::Huge:
        return Rational(mpz_class(num == 0 ? 1 : num) << 80, mpz_class(1 + pick(7)));
    }
    return Rational();
  }

  // Drops, adds and rewrites entries: costs near 2^32 make effective costs wrap.
  void scramble(Engine::NodeIndex& index) {
    for (auto it = index.niEntries.begin(); it != index.niEntries.end();) {
      it = pick(6) == 0 ? index.niEntries.erase(it) : std::next(it);
    }
    for (auto& [id, entry] : index.niEntries) {
      if (pick(3) == 0) entry.neCost = 4294967295u - static_cast<std::uint32_t>(pick(60));
      if (pick(3) == 0) entry.neChainMask = NodeMask{entry.neChainMask.unNodeMask | (1u << pick(32))};
    }
    for (int extra = pick(3); extra > 0; --extra) {
      // This may overwrite an entry that is there or add one for an id the tree lacks.
      index.niEntries[nid(pick(40))] = Engine::NodeEntry{static_cast<std::uint32_t>(pick(30)), mask()};
    }
  }

  std::mt19937 rng_;
};

// The search rules written out on plain rationals.
class ReferenceSearch {
 public:
  ReferenceSearch(const Instance& in, Budget budget) : in_(in), budget_(budget.unBudget) {}

  // Results are added to paths and stats without clearing them, so each object is good for one
  // run. The value starts at 0: nodes owned beforehand add nothing to it.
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
    // Only a bound strictly below the threshold prunes; a branch that can just equal it is still
    // explored. With a factor above 1 even the root may be pruned, which leaves no paths and one
    // pruned branch.
    if (bound < threshold_) {
      ++stats.esPruned;
      return;
    }
    ++stats.esExplored;
    paths.push_back(path(NodeMask{claimed}, budget_ - remaining));
    for (const auto& [id, node] : in_.tree.nodeTable) {
      // Claims go in rising id order, so each set is reached at most once: {0, 2} comes from 0 and
      // then 2, never the other way round. Ids from 32 on must be skipped before the shift below,
      // which is undefined for them.
      if (id.unNodeId < lowest || id.unNodeId >= 32) continue;
      std::uint32_t bit = 1u << id.unNodeId;
      // The cost check also keeps the unsigned subtraction in the call below from wrapping.
      if ((claimed & bit) != 0 || node.ndCost.unTicketCost > remaining) continue;
      if (!Core::isUnlockedND(in_.tree.unlockMode, NodeMask{claimed}, node)) continue;
      visit(claimed | bit, remaining - node.ndCost.unTicketCost, value + in_.value(id),
            id.unNodeId + 1);
    }
  }

  // Held by reference, so the instance must outlive the search.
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

// Draws one instance and compares greedy score, bound and whole search with the plain versions. A
// failed ASSERT leaves only this function, so the caller's loop goes on, but with the remaining
// draws not made and hence with other instances.
void expectSameAsReference(RandomInstances& random, Shape shape, bool wide = false) {
  Instance in = random.next(shape);
  Engine::detail::SearchContext context(in.index, in.tree, in.value, in.arcEnergy);
  if (shape.magnitude == Shape::Magnitude::Huge) {
    EXPECT_FALSE(context.narrow());
  }
  if (shape.magnitude == Shape::Magnitude::NearWordLimit) {
    EXPECT_TRUE(context.narrow());
  }
  // Switching comes after the checks above, which are about the number type that the values
  // themselves lead to.
  if (wide) context.useWide();
  // The same context serves all four rounds and then the search, so state left behind by an
  // earlier call would show up as a difference.
  for (int round = 0; round < 4; ++round) {
    NodeMask claimed = random.mask();
    Budget remaining{static_cast<std::uint32_t>(random.pick(120))};
    ASSERT_EQ(context.greedy(claimed, remaining),
              Engine::greedyScore(in.tree, in.value, in.arcEnergy, claimed, remaining));
    ASSERT_EQ(context.bound(claimed, remaining),
              Engine::indexUpperBound(in.index, in.tree, in.value, in.arcEnergy, claimed, remaining));
  }
  Rational factor = q(random.pick(7) - 1, 1 + random.pick(4));
  // Combining two masks leaves each low bit set about one time in four instead of two, so more
  // nodes remain to be claimed.
  NodeMask owned{random.mask().unNodeMask & random.mask().unNodeMask};
  Budget budget{static_cast<std::uint32_t>(random.pick(150))};
  ReferenceSearch reference(in, budget);
  reference.run(factor, owned);
  auto [paths, stats] = fastSearch(context, factor, owned, budget);
  // The lists are compared in order, so the fast search must also visit sets in the same sequence.
  ASSERT_EQ(paths, reference.paths) << Core::show(in.tree);
  ASSERT_EQ(stats, reference.stats);
}

TEST(SearchContext, MatchesThePlainRulesOnRandomTrees) {
  RandomInstances random(20261219);
  for (int i = 0; i < 300; ++i) expectSameAsReference(random, Shape{});
}

TEST(SearchContext, MatchesThePlainRulesOnOddTrees) {
  RandomInstances random(4242);
  for (int i = 0; i < 300; ++i) expectSameAsReference(random, Shape{.odd = true});
}

TEST(SearchContext, MatchesThePlainRulesOnIndexesOfTheirOwn) {
  RandomInstances random(9001);
  for (int i = 0; i < 200; ++i) {
    expectSameAsReference(random, Shape{.odd = i % 2 == 0, .scrambledIndex = true});
  }
}

TEST(SearchContext, ArbitraryPrecisionRoadAgrees) {
  RandomInstances random(777);
  using M = Shape::Magnitude;
  for (int i = 0; i < 100; ++i) expectSameAsReference(random, Shape{.odd = i % 2 == 0}, true);
  for (int i = 0; i < 100; ++i) {
    expectSameAsReference(random, Shape{.odd = i % 2 == 0, .magnitude = M::Huge});
  }
}

TEST(SearchContext, SumsBeyondOneWordStayExact) {
  RandomInstances random(63);
  for (int i = 0; i < 200; ++i) {
    expectSameAsReference(random, Shape{.odd = i % 2 == 0,
                                        .magnitude = Shape::Magnitude::NearWordLimit});
  }
}

TEST(SearchContext, ScaledValuesAtTheWordLimit) {
  // Scaled values of 2^63 - 1 and -2^63 stay on machine words; 2^63 does not.
  Core::EventTree tree = makeTree(Core::UnlockMode::AnyParent, {{0, 3, 0}, {1, 2, 1}, {2, 4, 0}});
  Engine::NodeIndex index = Engine::buildIndex(tree);
  mpz_class top = (mpz_class(1) << 63) - 1;
  struct Case {
    mpz_class a, b;
    bool narrow;
  };
  for (const Case& c : std::vector<Case>{{top, top, true},
                                         {-top - 1, top, true},
                                         {top + 1, -top, false},
                                         {-top - 2, 5, false}}) {
    // Nodes 0 and 2 share a value, so claiming both at 2^63 - 1 gives a sum of 2^64 - 2, more than
    // a signed word holds.
    Engine::ValueFunction v = valuesOf({{0, Rational(c.a)}, {1, Rational(c.b)}, {2, Rational(c.a)}});
    Engine::detail::SearchContext context(index, tree, v, q(0));
    EXPECT_EQ(context.narrow(), c.narrow);
    Instance in{tree, index, v, q(0)};
    // The budgets fit nothing, node 0 alone, nodes 0 and 1 (3 + 2), and all three (3 + 2 + 4).
    for (std::uint32_t budget : {0u, 3u, 5u, 9u}) {
      EXPECT_EQ(context.bound(Core::emptyMask, Budget{budget}),
                Engine::indexUpperBound(index, tree, v, q(0), Core::emptyMask, Budget{budget}));
      for (const Rational& factor : {q(0), q(1), q(-1), q(4, 5)}) {
        ReferenceSearch reference(in, Budget{budget});
        reference.run(factor, Core::emptyMask);
        auto [paths, stats] = fastSearch(context, factor, Core::emptyMask, Budget{budget});
        EXPECT_EQ(paths, reference.paths);
        EXPECT_EQ(stats, reference.stats);
      }
    }
  }
}

TEST(SearchContext, LargestBudgetAndMissingEntries) {
  // A node the index lacks is an item of cost 4294967295 and value 0.
  Core::EventTree tree = makeTree(Core::UnlockMode::AllParents, {{0, 3, 0}, {1, 2, 0}});
  Engine::NodeIndex index;
  index.niEntries[nid(1)] = Engine::NodeEntry{2, Core::emptyMask};
  Engine::ValueFunction v = valuesOf({{0, q(5)}, {1, q(1, 3)}});
  Engine::detail::SearchContext context(index, tree, v, q(1, 7));
  // With 2 tickets node 1 just fits. 4294967294 is one short of the missing node's cost, and
  // 4294967295 is the only budget that admits it.
  for (std::uint32_t r : {0u, 1u, 2u, 4294967294u, 4294967295u}) {
    EXPECT_EQ(context.bound(Core::emptyMask, Budget{r}),
              Engine::indexUpperBound(index, tree, v, q(1, 7), Core::emptyMask, Budget{r}))
        << r;
    // The plain greedy score takes no index, so here node 0 counts with its cost of 3 from the
    // tree and its worth of 5.
    EXPECT_EQ(context.greedy(Core::emptyMask, Budget{r}),
              Engine::greedyScore(tree, v, q(1, 7), Core::emptyMask, Budget{r}))
        << r;
  }
}

}  // namespace
