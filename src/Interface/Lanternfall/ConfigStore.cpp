/*
 * Loads and saves the configuration, remembering a file that failed to load so that the next save
 * sets it aside before writing. load records the path, keepUnloadedFile acts on it, and save stops
 * if the keeping fails.
 */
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
  unloadedFile_.reset();
  if (!result.ok()) unloadedFile_ = mainFilePath();
  return result;
}

Config::SaveResult FileConfigStore::keepUnloadedFile() {
  // No failed load, or a file gone since, leaves nothing to keep, and the save goes on.
  if (!unloadedFile_ || !env_.disk.isFile(*unloadedFile_)) return std::nullopt;
  Platform::KeptFile kept = env_.disk.keepFile(*unloadedFile_, *unloadedFile_ + ".bak");
  if (kept.error) return kept.error;
  keptFile_ = std::move(kept.path);
  return std::nullopt;
}

Config::SaveResult FileConfigStore::save(const Config::UserConfig& config) {
  keptFile_.reset();
  if (Config::SaveResult failed = keepUnloadedFile()) return failed;
  // Reached only when keeping did not fail, so a failed attempt is repeated at the next save and a
  // kept file is not kept twice.
  unloadedFile_.reset();
  return Config::saveConfig(env_, Log::nullLogger, config);
}

}  // namespace Interface::Lanternfall
