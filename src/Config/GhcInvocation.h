#pragma once

// How GHC's interpreter is run on a configuration file: a hermetic command
// line that loads the file, checks that it is the module UserConfig, and
// prints the forced printable form of its `config` (or the exception that
// forcing raised) after a marker.

#include <chrono>
#include <string>
#include <vector>

namespace Config {

struct GhcSettings {
  std::string executable;             // the compiler; empty when none was found
  std::string libDir;                 // its library directory
  std::string searchPath;             // the schema modules' sources
  std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
  std::string packageDirectory;       // the schema modules as a package; empty: interpret them
};

// The compiler, its library directory, the schema modules' sources and
// their package, all fixed when the program was built.
GhcSettings defaultGhcSettings();

// Markers in the child's standard output.
inline constexpr const char* kModulesMarker = "<<quillfen:modules>>";
inline constexpr const char* kValueMarker = "<<quillfen:value>>";
inline constexpr const char* kExceptionMarker = "<<quillfen:exception>>";

// The module every configuration file must declare.
inline constexpr const char* kConfigModule = "UserConfig";

// The package the schema modules are built into, and its database's
// directory inside the package's directory.
inline constexpr const char* kSchemaPackageName = "quillfen-schema";
inline constexpr const char* kSchemaPackageDatabase = "package.db";

// The limit of the child's heap: a real configuration needs a fifth of it,
// and the whole process stays well under 2 GB at the limit.
inline constexpr const char* kGhcHeapLimit = "-M1g";

// The expression evaluated in the context of the loaded module.
std::string ghcEvaluationExpression();

// GHC's options shared by every run on the schema modules: quiet and
// hermetic, with an empty search path.
std::vector<std::string> ghcSessionOptions(const GhcSettings& settings);

// Where the schema modules come from: their package when the settings name
// one, and then nothing is searched for by name; else their sources, with
// any object lying next to them ignored.
std::vector<std::string> ghcSchemaOptions(const GhcSettings& settings);

// The file path as GHC names it: as it stands, prefixed with "./" only when
// it would read as an option.
std::string ghcFilePath(const std::string& file);

// The argument vector, program first. The file is always interpreted, never
// replaced by an object file; the schema modules come as ghcSchemaOptions
// says. Whatever GHC writes of the run goes to `runDirectory`, and the
// child's heap is limited.
std::vector<std::string> ghcArguments(const GhcSettings& settings, const std::string& file,
                                      const std::string& runDirectory);

// The child's whole environment: a fixed locale, the search path for
// programs and `temporaryDirectory` as its TMPDIR; nothing that steers
// GHC's packages.
std::vector<std::string> ghcEnvironment(const std::string& temporaryDirectory);

}  // namespace Config
