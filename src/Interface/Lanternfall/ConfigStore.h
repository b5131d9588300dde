#pragma once

// Where the interface loads and saves the user configuration. Every message
// of the configuration code is discarded; failures come back as texts that
// the interface ignores.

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
class FileConfigStore : public ConfigStore {
 public:
  Config::ConfigResult load() override;
  Config::SaveResult save(const Config::UserConfig& config) override;
};

}  // namespace Interface::Lanternfall
