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
  std::string searchPath;             // the only directory searched for imports
  std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
  std::string objectDirectory;        // the compiled schema modules; empty: interpret them
};

// The compiler, its library directory, the schema modules' directory and
// their compiled form, all fixed when the program was built.
GhcSettings defaultGhcSettings();

// Markers in the child's standard output.
inline constexpr const char* kModulesMarker = "<<quillfen:modules>>";
inline constexpr const char* kValueMarker = "<<quillfen:value>>";
inline constexpr const char* kExceptionMarker = "<<quillfen:exception>>";

// The module every configuration file must declare.
inline constexpr const char* kConfigModule = "UserConfig";

// The expression evaluated in the context of the loaded module.
std::string ghcEvaluationExpression();

// GHC's options shared by every run on the schema modules: quiet, hermetic,
// imports found only below the search path.
std::vector<std::string> ghcSessionOptions(const GhcSettings& settings);

// The file path as GHC names it: as it stands, prefixed with "./" only when
// it would read as an option.
std::string ghcFilePath(const std::string& file);

// The argument vector, program first. The file is always interpreted, never
// replaced by an object file; the schema modules come from the object
// directory when the settings name one, else from their sources. GHC's own
// files of the run go to `scratchDirectory`.
std::vector<std::string> ghcArguments(const GhcSettings& settings, const std::string& file,
                                      const std::string& scratchDirectory);

// The child's whole environment: a fixed locale, the search path for
// programs and `temporaryDirectory` as its TMPDIR; nothing that steers
// GHC's packages.
std::vector<std::string> ghcEnvironment(const std::string& temporaryDirectory);

}  // namespace Config
