#pragma once

// Where the interface loads and saves the user configuration. Every message
// of the configuration code is discarded; failures come back as texts that
// the interface shows to the user.

#include <optional>
#include <string>

#include "Config/ConfigIO.h"
#include "Config/UserConfig.h"

namespace Interface::Lanternfall {

class ConfigStore {
 public:
  virtual ~ConfigStore() = default;
  virtual Config::ConfigResult load() = 0;
  virtual Config::SaveResult save(const Config::UserConfig& config) = 0;
};

// The main configuration file in the per-user configuration directory.
// A file that fails to load is not lost to the next save: before it is
// replaced, it is copied beside it as "UserConfig.hs.bak", and when that
// copy cannot be written the file is left as it is and the save fails.
class FileConfigStore : public ConfigStore {
 public:
  FileConfigStore();
  explicit FileConfigStore(Config::ConfigEnvironment env);

  Config::ConfigResult load() override;
  Config::SaveResult save(const Config::UserConfig& config) override;

 private:
  std::optional<std::string> mainFilePath();
  Config::SaveResult keepUnloadedFile();

  Config::ConfigEnvironment env_;
  std::optional<std::string> unloadedFile_;  // the main file's path after a failed load
};

}  // namespace Interface::Lanternfall
