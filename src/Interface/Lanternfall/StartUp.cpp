/*
 * Prepares the first state and wires the application together. startUp loads and corrects the
 * configuration, and a failed load or save still yields a usable state that carries the report.
 * lanternfallApp binds the store and clock into the handler that serves every event. lfTuiMain
 * owns the store and keeps it alive until the main loop returns.
 */
#include "Interface/Lanternfall/StartUp.h"

#include <utility>

#include "Builder/Lanternfall/Manual.h"
#include "Interface/Lanternfall/Compose.h"
#include "Interface/Lanternfall/ConfigFailure.h"
#include "Interface/Lanternfall/Dispatch.h"
#include "Interface/Lanternfall/EngineRun.h"
#include "Interface/TUI/TreeAttrs.h"
#include "Terminal/CursesConsole.h"

namespace Interface::Lanternfall {
namespace {

constexpr std::uint32_t kOldDefaultBudget = 33200;
constexpr std::uint32_t kStartBudget = 51251;

}  // namespace

Config::UserConfig fallbackConfig() {
  Config::UserConfig config = Config::defaultConfig();
  config.topN = 20;
  config.budgetTickets = kStartBudget;
  return config;
}

std::uint32_t correctedBudget(std::uint32_t stored) {
  // Tested by exact value and before the cap, so 33200 is replaced while 33199 or 33201 goes on to
  // the comparison with the total cost.
  if (stored == kOldDefaultBudget) return kStartBudget;
  if (stored > Builder::Lanternfall::lfTotalCost) return Builder::Lanternfall::lfTotalCost;
  return stored;
}

AppState startUp(ConfigStore& store) {
  Config::ConfigResult loaded = store.load();
  if (!loaded.ok()) {
    // Nothing is saved on this way, so the fallback values do not replace the stored
    // configuration.
    const Config::UserConfig fallback = fallbackConfig();
    return reportConfigFailure(initialAppState(fallback, Core::Budget{fallback.budgetTickets}),
                               configNotLoadedLead, loaded.error());
  }
  Config::UserConfig config = loaded.config();
  config.budgetTickets = correctedBudget(config.budgetTickets);
  AppState start = initialAppState(config, Core::Budget{config.budgetTickets});
  // loaded still holds the values as read, so the comparison shows whether the correction did
  // anything: a stored 33200 is now 51251 and gets saved, a budget left alone causes no write.
  if (config == loaded.config()) return start;
  Config::SaveResult failed = store.save(config);
  // An empty result means the save succeeded; otherwise it holds the error to report. The
  // corrected budget stays in use for this session either way.
  if (!failed) return start;
  return reportConfigFailure(std::move(start), budgetNotSavedLead("corrected", config.budgetTickets),
                             *failed);
}

Terminal::App<AppState> lanternfallApp(ConfigStore& store, ProcessorClock& clock) {
  Terminal::App<AppState> app;
  app.draw = [](const AppState& state) { return drawApp(state); };
  app.chooseCursor = Terminal::neverShowCursor<AppState>;
  AppServices services{store, [&clock](AppState state) {
                          return runEngineWith(clock, std::move(state));
                        }};
  // services is a local of this function, so the handler keeps its own copy; a captured reference
  // would dangle after the return. The copy still refers to the caller's store and clock.
  app.handleEvent = [services](AppState state, const Terminal::Event& event) {
    return handleAppEvent(event, std::move(state), services);
  };
  app.startEvent = [](AppState state) { return state; };
  app.attrMap = [](const AppState&) { return TUI::defaultAttrMap(); };
  return app;
}

void lfTuiMain() {
  FileConfigStore store;
  AppState start = startUp(store);
  Terminal::runOnConsole(lanternfallApp(store, systemProcessorClock()), std::move(start));
}

}  // namespace Interface::Lanternfall
