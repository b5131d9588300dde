#include "Interface/Lanternfall/ConfigStore.h"

#include <utility>

#include "Log/Logger.h"

namespace Interface::Lanternfall {

FileConfigStore::FileConfigStore() : FileConfigStore(Config::realConfigEnvironment()) {}

FileConfigStore::FileConfigStore(Config::ConfigEnvironment env) : env_(std::move(env)) {}

std::optional<std::string> FileConfigStore::mainFilePath() {
  const Config::ConfigDirectory dir = env_.configDirectory();
  if (!dir.path) return std::nullopt;
  return Config::mainConfigFile(*dir.path);
}

Config::ConfigResult FileConfigStore::load() {
  Config::ConfigResult result = Config::loadConfig(env_, Log::nullLogger);
  unloadedText_.reset();
  if (!result.ok()) {
    if (auto path = mainFilePath()) unloadedText_ = env_.disk.readFile(*path);
  }
  return result;
}

Config::SaveResult FileConfigStore::keepUnloadedFile() {
  auto path = mainFilePath();
  if (!path || !unloadedText_) return std::nullopt;
  return env_.disk.writeFile(*path + ".bak", *unloadedText_);
}

Config::SaveResult FileConfigStore::save(const Config::UserConfig& config) {
  if (Config::SaveResult failed = keepUnloadedFile()) return failed;
  unloadedText_.reset();
  return Config::saveConfig(env_, Log::nullLogger, config);
}

}  // namespace Interface::Lanternfall
