// The engine on the event's built-in tree and value function.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "Builder/Lanternfall/Manual.h"
#include "Core/Defaults.h"
#include "Engine/Cluster.h"
#include "Engine/Enumerate.h"
#include "Engine/Fixtures.h"
#include "Engine/Score.h"

namespace {

using namespace EngineTest;
using Core::Budget;
using Core::NodeMask;
using Core::Rational;
namespace Lf = Builder::Lanternfall;

Engine::ValueFunction valueOver(const Core::WeightMap& weights) {
  return Lf::lfValueFunctionFor(weights);
}

// Random non-negative weights for every category the tree grants.
Core::WeightMap randomWeights(std::mt19937& rng) {
  Core::WeightMap weights;
  // Fractions from 0 to 500 with denominators 1 to 9, so zero weights and values that are not
  // whole numbers both occur.
  std::uniform_int_distribution<long> num(0, 500), den(1, 9);
  for (const auto& [id, node] : Lf::lfNodes()) {
    weights = Core::insertWeight(node.ndCategory, Core::Weight{q(num(rng), den(rng))}, weights);
  }
  return weights;
}

// Every set of further nodes that can be claimed on top of the owned set within the budget.
std::set<std::uint32_t> claimableSets(const Core::EventTree& tree, std::uint32_t owned,
                                      std::uint32_t budget) {
  std::set<std::uint32_t> sets;
  // One bit per node, which needs fewer than 32 nodes for the shift to be valid.
  std::uint32_t all = (1u << tree.nodeTable.size()) - 1;
  std::uint32_t free = all & ~owned;
  // Walks through the subsets of free in falling order: for 101 they are 101, 100, 001 and 000.
  // The loop ends inside the body after the empty subset, because stepping on from 0 would wrap
  // round to free again.
  for (std::uint32_t s = free;; s = (s - 1) & free) {
    std::uint32_t claimed = owned;
    std::uint32_t spent = 0;
    bool ok = true;
    for (const auto& [id, node] : tree.nodeTable) {
      if ((s & (1u << id.unNodeId)) == 0) continue;
      // Nodes are visited once in table order, so a node passes only if the owned nodes and those
      // visited before it unlock it. The check must come before the node's own bit is added.
      ok = ok && Core::isUnlockedND(tree.unlockMode, NodeMask{claimed}, node);
      claimed |= 1u << id.unNodeId;
      spent += node.ndCost.unTicketCost;
    }
    // The stored mask includes the owned nodes, to match pathClaimed in the comparison, but their
    // cost is not counted against the budget.
    if (ok && spent <= budget) sets.insert(claimed);
    if (s == 0) break;
  }
  return sets;
}

TEST(BuiltinTree, IndexMatchesTheEventShape) {
  const Core::EventTree& tree = Lf::lfTreeUnsafe();
  EXPECT_EQ(Engine::buildIndex(tree), Engine::buildIndex(eventShapedTree()));
  // Node 0 costs 500 and has an empty chain mask.
  EXPECT_EQ(Core::show(Engine::buildIndex(tree).niEntries.at(nid(0))),
            "NodeEntry {neCost = 500, neChainMask = NodeMask {unNodeMask = 0}}");
}

TEST(BuiltinTree, FullBudgetPrunesNothingAndFindsEverySetOnce) {
  const Core::EventTree& tree = Lf::lfTreeUnsafe();
  Engine::NodeIndex index = Engine::buildIndex(tree);
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 rng(67251);
  std::vector<Core::WeightMap> maps{Core::defaultWeightMap(50), Core::defaultWeightMap(1),
                                    Core::WeightMap{}};
  for (int i = 0; i < 12; ++i) maps.push_back(randomWeights(rng));
  // From nothing owned up to bits 0 to 17 set. The fourth mask leaves out node 2 while holding
  // nodes above it.
  std::vector<std::uint32_t> owned{0, 0b1, 0b111, 0b11111011, 0x3FFFF};
  std::map<std::uint32_t, std::set<std::uint32_t>> expected;
  // Worked out once per owned set and outside the weight loop, since weights decide what a claim
  // is worth and not whether it is possible.
  for (std::uint32_t own : owned) expected[own] = claimableSets(tree, own, 67251);
  for (const Core::WeightMap& weights : maps) {
    for (std::uint32_t own : owned) {
      for (const Rational& arcEnergy : {q(0), q(1, 5), q(3)}) {
        auto [paths, stats] = Engine::enumerateIndexed(index, tree, valueOver(weights), arcEnergy,
                                                       q(4, 5), NodeMask{own}, Budget{67251});
        EXPECT_EQ(stats.esPruned, 0u);
        std::set<std::uint32_t> found;
        for (const Engine::Path& p : paths) found.insert(p.pathClaimed.unNodeMask);
        // The set drops duplicates, so equal sizes mean that no set of nodes was reported through
        // two claim orders.
        EXPECT_EQ(found.size(), paths.size()) << "a set found twice";
        EXPECT_EQ(found, expected[own]);
        if (own == 0) {
          EXPECT_EQ(paths.size(), 69u);
        }
      }
    }
  }
}

TEST(BuiltinTree, ExhaustiveWalkCountsEveryClaimOrder) {
  const Core::EventTree& tree = Lf::lfTreeUnsafe();
  std::size_t count = 0;
  Engine::enumerateAll(tree, Budget{67251}, [&](const Engine::Path&) {
    ++count;
    return true;
  });
  // Each order of claiming counts as a path of its own here, hence far more than the 69 distinct
  // sets that the indexed search finds with the same budget.
  EXPECT_EQ(count, 171152u);
}

TEST(BuiltinTree, EngineRunWithDefaultWeights) {
  const Core::EventTree& tree = Lf::lfTreeUnsafe();
  Engine::ValueFunction value = valueOver(Core::defaultWeightMap(50));
  Rational arcEnergy = Core::arcEnergyGoldValue();
  Engine::NodeIndex index = Engine::buildIndex(tree);
  // The largest budget is the one the tests above use; the smaller two make the budget limit what
  // can be claimed.
  for (std::uint32_t budget : {67251u, 51251u, 1000u}) {
    auto [paths, stats] = Engine::enumerateIndexed(index, tree, value, arcEnergy, q(4, 5),
                                                   Core::emptyMask, Budget{budget});
    EXPECT_EQ(stats.esExplored, paths.size());
    // The steps build on each other: the paths are scored, grouped into clusters and then trimmed
    // to at most 20. The untrimmed scores are kept for the comparison at the end.
    std::vector<Engine::ScoredPath> scored =
        Engine::scoredPaths(tree, value, arcEnergy, Budget{budget}, paths);
    Engine::ClusteredResult clustered =
        Engine::trimCluster(20, Engine::clusterPaths(index, value, Core::emptyMask, scored));
    EXPECT_LE(Engine::totalPaths(clustered), 20);
    // 0x1FC00 has bits 10 to 16 set, so any other bit left after masking is a spine node outside
    // that range.
    EXPECT_EQ(clustered.crSpineMask.unNodeMask & ~0x1FC00u, 0u) << "spine outside nodes 10 to 16";
    // Stops here on an empty result, because front() below is undefined without a group.
    ASSERT_FALSE(clustered.crGroups.empty());
    // The best group's best path is the best of all paths.
    for (const Engine::ScoredPath& s : scored) {
      EXPECT_LE(s.spScore, clustered.crGroups.front().sgBest.spScore);
    }
  }
}

}  // namespace
