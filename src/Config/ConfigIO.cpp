/*
 * Stores and loads the user configuration as a main file and as named profiles in one directory.
 * An operation asks the environment for that directory first and gives up with its error text if
 * there is none, then builds the file path and works through the environment's disk. Saving goes
 * through writeConfigFile and loading through interpretReadable, so both kinds of file share the
 * same steps. The overloads without an environment build the real one and pass it on.
 */
#include "Config/ConfigIO.h"

#include <exception>

#include "Config/GhcInterpret.h"
#include "Config/PrettyConfig.h"
#include "Platform/RealDiskInterface.h"

namespace Config {

namespace {

using Log::Audience;
using Log::Component;
using Log::Severity;

void logConfig(const Log::Logger& logger, Severity severity, Audience audience,
               std::string message) {
  logger(Log::LogMsg{severity, audience, Component::Config, std::move(message)});
}

const std::string kProfilesFolder = "profiles";
const std::string kProfileExtension = ".hs";

// Creates `dir` and writes the configuration's text to `file`; every failure
// becomes its description.
SaveResult writeConfigFile(Platform::DiskInterface& disk, const std::string& dir,
                           const std::string& file, const UserConfig& config) {
  // The text building and the disk may throw; catching here keeps the promise that a save reports
  // failure only through its result.
  try {
    // The directory comes first because the file cannot be created in a missing one. An existing
    // directory is no failure, so this runs on every save.
    if (Platform::DiskError failed = disk.makeDirectories(dir)) return failed;
    return disk.writeFile(file, prettyConfig(config));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

// The interpreter's result for an existing file, unless the file is one
// that must not be read at all.
ConfigResult interpretReadable(ConfigEnvironment& env, const std::string& file) {
  // The check must precede interpret, which would otherwise start on a file that is too large or
  // not regular. An empty result means the file may be read.
  if (Platform::DiskError refused = env.disk.checkReadable(file)) {
    return ConfigResult::failure(*refused);
  }
  return env.interpret(file);
}

std::string notPlainText(const std::string& name) {
  return "Profile name is not a plain file name: \"" + name + "\"";
}

}  // namespace

ConfigEnvironment realConfigEnvironment() {
  // The environment holds only a reference to the disk, so the disk must outlive every environment
  // returned here; being static, it is also shared by them.
  static Platform::RealDiskInterface disk;
  // The directory is looked up when an operation calls this function, not when the environment is
  // built.
  return {disk, [] { return defaultConfigPath(); },
          [](const std::string& path) { return interpretConfigFile(path); }};
}

// A slash would lead out of the profiles folder, and a NUL would cut the path short in the system
// calls. Since the extension is added afterwards, ".." becomes the file name "...hs" and an empty
// name becomes ".hs".
bool isPlainFileName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string mainConfigFile(const std::string& dir) { return joinPath(dir, configFileName); }

std::string profilePath(const std::string& dir, const std::string& name) {
  return joinPath(dir, joinPath(kProfilesFolder, name + kProfileExtension));
}

// ---- Storage ------------------------------------------------------------

SaveResult saveConfig(ConfigEnvironment& env, const Log::Logger& logger, const UserConfig& config) {
  const ConfigDirectory dir = env.configDirectory();
  if (!dir.path) {
    logConfig(logger, Severity::Warning, Audience::User, "Failed to save config: " + dir.error);
    return dir.error;
  }
  const std::string file = mainConfigFile(*dir.path);
  SaveResult failed = writeConfigFile(env.disk, *dir.path, file, config);
  if (failed) {
    logConfig(logger, Severity::Warning, Audience::User, "Failed to save config: " + *failed);
  } else {
    logConfig(logger, Severity::Info, Audience::Developer, "Saved config to: " + file);
  }
  return failed;
}

// The save's result is dropped and its log goes to the null logger, so a failure here leaves no
// trace for the caller.
void ensureConfigExists(ConfigEnvironment& env) {
  const ConfigDirectory dir = env.configDirectory();
  if (!dir.path || env.disk.isFile(mainConfigFile(*dir.path))) return;
  saveConfig(env, Log::nullLogger, defaultConfig());
}

SaveResult saveProfile(ConfigEnvironment& env, const std::string& name, const UserConfig& config) {
  const ConfigDirectory dir = env.configDirectory();
  // A missing directory is reported ahead of a bad name. The name must be checked before
  // profilePath puts it into a path.
  if (!dir.path) return dir.error;
  if (!isPlainFileName(name)) return notPlainText(name);
  // Creating the profiles folder also creates the configuration directory above it, so a profile
  // can be saved before any main file exists.
  return writeConfigFile(env.disk, joinPath(*dir.path, kProfilesFolder),
                         profilePath(*dir.path, name), config);
}

std::vector<std::string> listProfiles(ConfigEnvironment& env) {
  const ConfigDirectory dir = env.configDirectory();
  if (!dir.path) return {};
  const std::string profiles = joinPath(*dir.path, kProfilesFolder);
  // No folder simply means no profile was saved yet; only a folder that exists but cannot be
  // listed is an error.
  if (!env.disk.isDirectory(profiles)) return {};
  Platform::DirectoryListing listing = env.disk.listDirectory(profiles);
  if (listing.error) throw ConfigIOError(*listing.error);
  std::vector<std::string> names;
  for (const std::string& entry : listing.names) {
    // Only the last dot counts: "a.b.hs" gives the profile "a.b", while "a.hs.bak" is passed over
    // because its extension is ".bak".
    std::size_t dot = entry.rfind('.');
    if (dot != std::string::npos && entry.substr(dot) == kProfileExtension) {
      names.push_back(entry.substr(0, dot));
    }
  }
  return names;
}

// ---- Loading ------------------------------------------------------------

ConfigResult loadConfig(ConfigEnvironment& env, const Log::Logger& logger) {
  const ConfigDirectory dir = env.configDirectory();
  if (!dir.path) {
    logConfig(logger, Severity::Warning, Audience::User, dir.error);
    return ConfigResult::failure(dir.error);
  }
  const std::string file = mainConfigFile(*dir.path);
  if (!env.disk.isFile(file)) {
    // saveConfig writes its own log record as well, so this branch logs two records whether the
    // write succeeds or fails.
    if (SaveResult failed = saveConfig(env, logger, defaultConfig())) {
      logConfig(logger, Severity::Warning, Audience::User,
                "Failed to write initial config: " + *failed);
      return ConfigResult::failure(*failed);
    }
    logConfig(logger, Severity::Info, Audience::User, "Created default config at: " + file);
    // The defaults are returned directly, without running the interpreter on the file just
    // written.
    return ConfigResult::success(defaultConfig());
  }
  ConfigResult loaded = interpretReadable(env, file);
  if (loaded.ok()) {
    logConfig(logger, Severity::Info, Audience::Developer, "Loaded config from: " + file);
  } else {
    logConfig(logger, Severity::Warning, Audience::User, "Config parse error: " + loaded.error());
  }
  return loaded;
}

ConfigResult loadProfile(ConfigEnvironment& env, const std::string& name) {
  const ConfigDirectory dir = env.configDirectory();
  if (!dir.path) return ConfigResult::failure(dir.error);
  if (!isPlainFileName(name)) return ConfigResult::failure(notPlainText(name));
  const std::string file = profilePath(*dir.path, name);
  // Asking first gives a missing profile its own message instead of an interpreter error.
  if (!env.disk.isFile(file)) return ConfigResult::failure("Profile not found: " + name);
  return interpretReadable(env, file);
}

// ---- Over the real environment ------------------------------------------

SaveResult saveConfig(const Log::Logger& logger, const UserConfig& config) {
  // The environment needs a name because the overload it is passed to takes a non-const reference.
  // The other wrappers below follow the same pattern.
  ConfigEnvironment env = realConfigEnvironment();
  return saveConfig(env, logger, config);
}

void ensureConfigExists() {
  ConfigEnvironment env = realConfigEnvironment();
  ensureConfigExists(env);
}

SaveResult saveProfile(const std::string& name, const UserConfig& config) {
  ConfigEnvironment env = realConfigEnvironment();
  return saveProfile(env, name, config);
}

std::vector<std::string> listProfiles() {
  ConfigEnvironment env = realConfigEnvironment();
  return listProfiles(env);
}

ConfigResult loadConfig(const Log::Logger& logger) {
  ConfigEnvironment env = realConfigEnvironment();
  return loadConfig(env, logger);
}

ConfigResult loadProfile(const std::string& name) {
  ConfigEnvironment env = realConfigEnvironment();
  return loadProfile(env, name);
}

}  // namespace Config
