#pragma once

// Start-up: the configuration is loaded, its budget corrected and written
// back when that changed it, and the start state built; then the main loop
// runs on the console until the user quits.

#include <cstdint>

#include "Config/UserConfig.h"
#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/Clock.h"
#include "Interface/Lanternfall/ConfigStore.h"
#include "Terminal/App.h"

namespace Interface::Lanternfall {

// The configuration used when loading fails: the defaults with budget 51251.
Config::UserConfig fallbackConfig();

// A stored 33200 (the old default) becomes 51251; a budget above the tree's
// total cost is lowered to it; every other budget, 0 included, stays.
std::uint32_t correctedBudget(std::uint32_t stored);

// Loads through the store, falling back to fallbackConfig on failure; saves
// the corrected configuration only when the correction changed the loaded
// one; returns the start state. A failed load or save is named in the start
// status and written in full to the developer log.
AppState startUp(ConfigStore& store);

// The application record: the composed screen as the one layer, no cursor,
// handleAppEvent with the store for budget saves and the clock for engine
// runs, a start event that changes nothing, and defaultAttrMap. The store and
// the clock must outlive the record.
Terminal::App<AppState> lanternfallApp(ConfigStore& store, ProcessorClock& clock);

// The interface's main routine: start-up, then the main loop on the console.
// The final state is dropped; nothing is saved on quit.
void lfTuiMain();

}  // namespace Interface::Lanternfall
