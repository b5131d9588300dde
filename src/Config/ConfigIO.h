#pragma once

// Storage and loading of the user configuration in the per-user
// configuration directory: the main file, named profiles, and loading
// through GHC's interpreter. Every operation but listProfiles returns its
// failures as error texts and never throws.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Config/ConfigParse.h"
#include "Config/UserConfig.h"
#include "Log/Logger.h"
#include "Platform/DiskInterface.h"

namespace Config {

// An error text, or nothing on success.
using SaveResult = std::optional<std::string>;

// The effects the operations work through. The real one uses the platform's
// disk, the process environment and GHC; tests put in their own.
struct ConfigEnvironment {
  Platform::DiskInterface& disk;
  std::function<ConfigDirectory()> configDirectory;
  std::function<ConfigResult(const std::string& path)> interpret;
};
ConfigEnvironment realConfigEnvironment();

// A failure while listing an existing profiles directory.
class ConfigIOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A name without '/' and NUL; "" and ".." are plain names too.
bool isPlainFileName(std::string_view name);

// The main configuration file in the configuration directory `dir`.
std::string mainConfigFile(const std::string& dir);

// The profile file of `name` in the configuration directory `dir`.
std::string profilePath(const std::string& dir, const std::string& name);

// Writes `config` as the main file, creating the directory first; logs
// "Saved config to: <path>" or "Failed to save config: <failure>".
SaveResult saveConfig(ConfigEnvironment& env, const Log::Logger& logger, const UserConfig& config);
SaveResult saveConfig(const Log::Logger& logger, const UserConfig& config);

// Writes the defaults as the main file when there is none; silent.
void ensureConfigExists(ConfigEnvironment& env);
void ensureConfigExists();

// Writes `config` as the profile `name`; refuses names that are not plain.
SaveResult saveProfile(ConfigEnvironment& env, const std::string& name, const UserConfig& config);
SaveResult saveProfile(const std::string& name, const UserConfig& config);

// The saved profiles' names, in listing order; empty when there is no
// profiles directory. Throws ConfigIOError when listing it fails.
std::vector<std::string> listProfiles(ConfigEnvironment& env);
std::vector<std::string> listProfiles();

// Loads the main file; when it is missing, writes and returns the defaults.
// A file that is not regular or is larger than 16 MiB fails before GHC is
// started. Logs one record (two when the defaults were written).
ConfigResult loadConfig(ConfigEnvironment& env, const Log::Logger& logger);
ConfigResult loadConfig(const Log::Logger& logger);

// Loads the profile `name`; "Profile not found: <name>" when it is missing.
ConfigResult loadProfile(ConfigEnvironment& env, const std::string& name);
ConfigResult loadProfile(const std::string& name);

}  // namespace Config
