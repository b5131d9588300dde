#include "Interface/Lanternfall/ConfigStore.h"

#include "Log/Logger.h"

namespace Interface::Lanternfall {

Config::ConfigResult FileConfigStore::load() { return Config::loadConfig(Log::Logger(Log::nullLogger)); }

Config::SaveResult FileConfigStore::save(const Config::UserConfig& config) {
  return Config::saveConfig(Log::Logger(Log::nullLogger), config);
}

}  // namespace Interface::Lanternfall
