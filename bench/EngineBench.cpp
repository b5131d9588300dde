// The engine run of the interface and the enumerations, on the built-in tree
// and on synthetic trees up to the masks' limit of 28 nodes.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "SyntheticTree.h"
#include "Builder/Lanternfall/Manual.h"
#include "Config/UserConfig.h"
#include "Config/WeightMerge.h"
#include "Engine/Cluster.h"
#include "Engine/Enumerate.h"
#include "Engine/Index.h"
#include "Engine/Score.h"

namespace {

// Built on the first call and kept, so the timed loops share one rational instead of making 4/5
// again in each run.
const Core::Rational& engineFactor() {
  static const Core::Rational factor = Core::ratio(4, 5);
  return factor;
}

// The clusters are already cut to topN, while the statistics come from the enumeration before that
// cut.
struct RunResult {
  Engine::ClusteredResult clustered;
  Engine::EnumerateStats stats;
};

// One run as the interface carries it out, from the value function on.
RunResult engineRun(const Core::EventTree& tree, const Engine::ValueFunction& value,
                    const Core::Rational& arcEnergy, Core::Budget budget, std::int64_t topN) {
  // Built anew in each run, so its cost is part of every timing; the enumeration and the
  // clustering both read it.
  Engine::NodeIndex index = Engine::buildIndex(tree);
  auto [paths, stats] = Engine::enumerateIndexed(index, tree, value, arcEnergy, engineFactor(),
                                                 Core::emptyMask, budget);
  // Scoring needs the tree, the same values and the same budget as the enumeration; the scored
  // list is then moved into the clustering and must not be read afterwards.
  std::vector<Engine::ScoredPath> scored =
      Engine::scoredPaths(tree, value, arcEnergy, budget, paths);
  Engine::ClusteredResult clustered =
      Engine::clusterPaths(index, value, Core::emptyMask, std::move(scored));
  // The cut comes last, so a small topN spares no enumeration, scoring or clustering work.
  return RunResult{Engine::trimCluster(topN, clustered), stats};
}

// Merging the weights and building the value function happen inside the loop and are timed with
// the engine. The result outlives the loop because the counters are read from it afterwards; they
// describe the last iteration, not a sum.
void BM_EngineRunBuiltinTree(benchmark::State& state) {
  const Core::EventTree& tree = Builder::Lanternfall::lfTreeUnsafe();
  const Config::UserConfig& config = Config::defaultConfig();
  Core::Budget budget{static_cast<std::uint32_t>(state.range(0))};
  RunResult last;
  for (auto _ : state) {
    Core::WeightMap weights = Config::mergeConfig(config);
    Engine::ValueFunction value = Builder::Lanternfall::lfValueFunctionFor(std::move(weights));
    last = engineRun(tree, value, config.rewardConfig.rcAEValue, budget, config.topN);
    benchmark::DoNotOptimize(last);
  }
  state.counters["explored"] = last.stats.esExplored;
  state.counters["pruned"] = last.stats.esPruned;
  state.counters["kept"] = static_cast<double>(Engine::totalPaths(last.clustered));
}
// The argument is the ticket budget. 67251 is the cost of all 18 nodes together; 1000 buys at most
// nodes 0 and 2 at 500 each, since any node below the first row needs two parents costing 1250
// together.
BENCHMARK(BM_EngineRunBuiltinTree)->Arg(67251)->Arg(51251)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same run with the weight map merged once beforehand: the engine's own share.
void BM_EngineOnlyBuiltinTree(benchmark::State& state) {
  const Core::EventTree& tree = Builder::Lanternfall::lfTreeUnsafe();
  const Config::UserConfig& config = Config::defaultConfig();
  Core::Budget budget{static_cast<std::uint32_t>(state.range(0))};
  // Made once outside the loop, so the difference from the benchmark above is the merge and the
  // making of this function.
  Engine::ValueFunction value =
      Builder::Lanternfall::lfValueFunctionFor(Config::mergeConfig(config));
  for (auto _ : state) {
    RunResult run = engineRun(tree, value, config.rewardConfig.rcAEValue, budget, config.topN);
    benchmark::DoNotOptimize(run);
  }
}
BENCHMARK(BM_EngineOnlyBuiltinTree)->Arg(67251)->Arg(51251)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EnumerateAllBuiltinTree(benchmark::State& state) {
  const Core::EventTree& tree = Builder::Lanternfall::lfTreeUnsafe();
  std::int64_t paths = 0;
  for (auto _ : state) {
    // Reset in each iteration so that the counter shows the paths of one enumeration; the items
    // processed multiply it by the iterations again.
    paths = 0;
    Engine::enumerateAll(tree, Core::Budget{67251}, [&](const Engine::Path& p) {
      benchmark::DoNotOptimize(p);
      ++paths;
      return true;
    });
  }
  state.counters["paths"] = static_cast<double>(paths);
  state.SetItemsProcessed(state.iterations() * paths);
}
BENCHMARK(BM_EnumerateAllBuiltinTree)->Unit(benchmark::kMillisecond);

// Synthetic trees of range(0) nodes at half their total cost; range(1) 0 for
// AllParents, 1 for AnyParent.
void BM_EngineRunSyntheticTree(benchmark::State& state) {
  auto mode = state.range(1) == 0 ? Core::UnlockMode::AllParents : Core::UnlockMode::AnyParent;
  Core::EventTree tree = Bench::syntheticTree(static_cast<int>(state.range(0)), mode);
  // The value function holds a reference to the tree, so the tree must be declared first and stay
  // alive while the function is used.
  Engine::ValueFunction value = Bench::syntheticValues(tree);
  // For 12 nodes the costs add up to 622 + 1022 + 1422 = 3066, which gives a budget of 1533.
  Core::Budget budget{Bench::totalCost(tree) / 2};
  RunResult last;
  for (auto _ : state) {
    last = engineRun(tree, value, Core::ratio(1, 5), budget, 20);
    benchmark::DoNotOptimize(last);
  }
  state.counters["explored"] = last.stats.esExplored;
  state.counters["pruned"] = last.stats.esPruned;
}
// Every size is paired with both unlock modes, ten runs in all. The sizes are multiples of four,
// so every row is full.
BENCHMARK(BM_EngineRunSyntheticTree)
    ->ArgsProduct({{12, 16, 20, 24, 28}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The part of the engine run that is the configuration's: the weight map.
void BM_MergeDefaultWeights(benchmark::State& state) {
  // The map is made and destroyed within the iteration, so freeing it is timed too.
  for (auto _ : state) {
    Core::WeightMap weights = Config::mergeConfig(Config::defaultConfig());
    benchmark::DoNotOptimize(weights);
  }
}
BENCHMARK(BM_MergeDefaultWeights)->Unit(benchmark::kMicrosecond);

}  // namespace
