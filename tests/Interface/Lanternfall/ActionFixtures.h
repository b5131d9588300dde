#pragma once

// Test helpers of the key actions: start states, a configuration store that
// keeps what it is given, and an engine run that only records its calls.

#include <optional>
#include <string>
#include <vector>

#include "Config/UserConfig.h"
#include "Interface/Lanternfall/AppState.h"
#include "Interface/Lanternfall/ConfigStore.h"
#include "Interface/Lanternfall/RunRequest.h"
#include "Log/LogMsg.h"

namespace Interface::Lanternfall::testing {

inline Config::UserConfig configWithBudget(std::uint32_t budget) {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = budget;
  return config;
}

// The start state over the built-in tree with the default settings.
inline AppState startState(std::uint32_t budget = 51251) {
  return initialAppState(configWithBudget(budget), Core::Budget{budget});
}

inline AppState onScreen(AppState state, Screen screen) {
  state.asScreen = screen;
  return state;
}

// One line of a configuration failure as the developer log holds it.
inline Log::LogMsg configError(const std::string& message) {
  return Log::LogMsg{Log::Severity::Error, Log::Audience::Developer, Log::Component::Config,
                     message};
}

// Loads a set result (or fails with a set text) and keeps every save.
class MemoryConfigStore : public ConfigStore {
 public:
  std::optional<Config::UserConfig> stored;  // nothing: loading fails
  std::string loadError = "Config evaluation error: test";
  std::optional<std::string> saveError;      // set: every save fails
  std::vector<Config::UserConfig> saves;

  Config::ConfigResult load() override {
    return stored ? Config::ConfigResult::success(*stored)
                  : Config::ConfigResult::failure(loadError);
  }
  Config::SaveResult save(const Config::UserConfig& config) override {
    saves.push_back(config);
    if (!saveError) stored = config;
    return saveError;
  }
};

// An engine run that marks the state it was given and counts its calls; it
// leaves the screen alone, as the real run does.
struct RecordingRun {
  std::vector<AppState> calls;

  EngineRun run() {
    return [this](const AppState& state) {
      calls.push_back(state);
      AppState next = state;
      next.asStatus = "ran";
      return next;
    };
  }
};

}  // namespace Interface::Lanternfall::testing
