#include "Interface/Lanternfall/StartUp.h"

#include "Builder/Lanternfall/Manual.h"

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
  if (stored == kOldDefaultBudget) return kStartBudget;
  if (stored > Builder::Lanternfall::lfTotalCost) return Builder::Lanternfall::lfTotalCost;
  return stored;
}

AppState startUp(ConfigStore& store) {
  Config::ConfigResult loaded = store.load();
  Config::UserConfig config = fallbackConfig();
  if (loaded.ok()) {
    config = loaded.config();
    config.budgetTickets = correctedBudget(config.budgetTickets);
    if (!(config == loaded.config())) store.save(config);  // outcome ignored
  }
  return initialAppState(config, Core::Budget{config.budgetTickets});
}

}  // namespace Interface::Lanternfall
