#pragma once

// The engine run: from the configuration, tree, pre-owned set and budget of
// the state to the spine groups of the best paths, with three log entries.

#include "Core/Rational.h"
#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/Clock.h"

namespace Interface::Lanternfall {

// Scales the enumeration's first incumbent, the greedy score.
Core::Rational pruningFactor();  // 4/5

// The run: merge, value function, index and enumeration timed between two
// clock readings, then scoring, clustering and trimming to topN; the result
// and its three log entries go into the state by applyRunResult. The screen
// stays as it was.
AppState runEngineWith(ProcessorClock& clock, AppState state);
// The same, timed by the system's processor clock.
AppState runEngine(AppState state);

}  // namespace Interface::Lanternfall
