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
  // The path under which the last save kept the file that had failed to
  // load; nothing when it kept none.
  virtual std::optional<std::string> keptFile() const { return std::nullopt; }
};

// The main configuration file in the per-user configuration directory.
// A file that fails to load is not lost to the next save: before it is
// replaced, it is kept beside it under the first free name of
// "UserConfig.hs.bak", "UserConfig.hs.bak.1", …, replacing nothing; when it
// cannot be kept the file is left as it is and the save fails.
class FileConfigStore : public ConfigStore {
 public:
  FileConfigStore();
  explicit FileConfigStore(Config::ConfigEnvironment env);

  Config::ConfigResult load() override;
  Config::SaveResult save(const Config::UserConfig& config) override;
  std::optional<std::string> keptFile() const override { return keptFile_; }

 private:
  std::optional<std::string> mainFilePath();
  Config::SaveResult keepUnloadedFile();

  Config::ConfigEnvironment env_;
  std::optional<std::string> unloadedFile_;  // the main file's path after a failed load
  std::optional<std::string> keptFile_;      // where the last save kept it
};

}  // namespace Interface::Lanternfall
