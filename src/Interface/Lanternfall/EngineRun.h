#pragma once

// The engine run: from the configuration, tree, pre-owned set and budget of
// the state to the spine groups of the best paths, with three log entries.

#include <vector>

#include "Core/Rational.h"
#include "Engine/Cluster.h"
#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/Clock.h"
#include "Log/LogMsg.h"

namespace Interface::Lanternfall {

// Scales the enumeration's first incumbent, the greedy score.
Core::Rational pruningFactor();  // 4/5

struct RunOutcome {
  Engine::ClusteredResult result;   // trimmed to topN
  std::vector<Log::LogMsg> entries;  // interface, cluster, enumerate entry
};

// The run itself: merge, value function, index and enumeration timed between
// two clock readings, then scoring, clustering and trimming.
RunOutcome computeRun(const AppState& state, ProcessorClock& clock);

// applyRunResult of the run's outcome; the screen stays as it was.
AppState runEngineWith(ProcessorClock& clock, const AppState& state);
// The same, timed by the system's processor clock.
AppState runEngine(const AppState& state);

}  // namespace Interface::Lanternfall
