#pragma once

// The one event handler: q quits on every screen; every other event goes to
// the keys of the current screen. Keys act only without modifiers.

#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/ConfigStore.h"
#include "Interface/Lanternfall/RunRequest.h"
#include "Terminal/App.h"
#include "Terminal/Event.h"

namespace Interface::Lanternfall {

// The effects key actions reach: the configuration file (budget
// confirmation) and the engine run (Tab and the weight screen's Enter).
struct AppServices {
  ConfigStore& configStore;
  EngineRun runEngine;
};

// The successor state, or a halt request for a plain q with the state unchanged.
Terminal::Next<AppState> handleAppEvent(const Terminal::Event& event, AppState state,
                                        const AppServices& services);

}  // namespace Interface::Lanternfall
