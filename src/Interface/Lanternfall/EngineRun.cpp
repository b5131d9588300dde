/*
 * Runs the engine's stages as one chain: the value function and index feed the enumeration, its
 * paths are scored, clustered and trimmed, and the outcome goes back into the state. The clock is
 * read before the value function is built and after the enumeration, so scoring and clustering are
 * not part of the logged time. runEngine differs from runEngineWith only in supplying the system
 * clock.
 */
#include "Interface/Lanternfall/EngineRun.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Builder/Lanternfall/Manual.h"
#include "Config/WeightMerge.h"
#include "Engine/Cluster.h"
#include "Engine/Enumerate.h"
#include "Engine/Index.h"
#include "Engine/Score.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/RunLog.h"
#include "Log/LogMsg.h"

namespace Interface::Lanternfall {

Core::Rational pruningFactor() { return Core::ratio(4, 5); }

AppState runEngineWith(ProcessorClock& clock, AppState state) {
  const mpz_class t0 = clock.processorPicoseconds();
  const Engine::ValueFunction value =
      Builder::Lanternfall::lfValueFunctionFor(Config::mergeConfig(state.asConfig));
  // A reference into state, so state must not be moved from before scoredPaths has used it.
  const Core::Rational& arcEnergy = state.asConfig.rewardConfig.rcAEValue;
  const Engine::NodeIndex index = Engine::buildIndex(state.asTree);
  const auto [paths, stats] = Engine::enumerateIndexed(
      index, state.asTree, value, arcEnergy, pruningFactor(), state.asClaimed, state.asBudget);
  const mpz_class t1 = clock.processorPicoseconds();

  std::vector<Engine::ScoredPath> scored =
      Engine::scoredPaths(state.asTree, value, arcEnergy, state.asBudget, paths);
  const Engine::ClusteredResult clustered =
      Engine::clusterPaths(index, value, state.asClaimed, std::move(scored));
  const Engine::ClusteredResult result = Engine::trimCluster(state.asConfig.topN, clustered);

  // Counts the paths as enumerated; the other two entries count the trimmed result, so the numbers
  // may differ.
  const auto pathCount = static_cast<std::int64_t>(paths.size());
  // Newest first: each entry went in front of the one made before it.
  const std::vector<Log::LogMsg> entries = {interfaceEntry(result), clusterEntry(result),
                                            enumerateEntry(pathCount, stats, t0, t1)};
  return applyRunResult(std::move(state), result, entries);
}

AppState runEngine(AppState state) {
  return runEngineWith(systemProcessorClock(), std::move(state));
}

}  // namespace Interface::Lanternfall
