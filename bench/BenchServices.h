#pragma once

// The services that key actions reach, for benchmarks: the real engine run
// and a configuration store that is never asked, since no benchmarked key
// confirms a budget.

#include <optional>

#include "Interface/Lanternfall/ConfigStore.h"
#include "Interface/Lanternfall/Dispatch.h"
#include "Interface/Lanternfall/EngineRun.h"

namespace Bench {

class NoConfigStore : public Interface::Lanternfall::ConfigStore {
 public:
  Config::ConfigResult load() override { return Config::ConfigResult::failure("unused"); }
  Config::SaveResult save(const Config::UserConfig&) override { return std::nullopt; }
};

inline Interface::Lanternfall::AppServices& benchServices() {
  static NoConfigStore store;
  static Interface::Lanternfall::AppServices shared{store, Interface::Lanternfall::runEngine};
  return shared;
}

}  // namespace Bench
