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
  std::string searchPath = "src";     // the only directory searched for imports
  std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
};

// The compiler and library directory fixed when the program was built.
GhcSettings defaultGhcSettings();

// Markers in the child's standard output.
inline constexpr const char* kModulesMarker = "<<quillfen:modules>>";
inline constexpr const char* kValueMarker = "<<quillfen:value>>";
inline constexpr const char* kExceptionMarker = "<<quillfen:exception>>";

// The module every configuration file must declare.
inline constexpr const char* kConfigModule = "UserConfig";

// The expression evaluated in the context of the loaded module.
std::string ghcEvaluationExpression();

// The argument vector, program first. The file path is one argument as it
// stands (prefixed with "./" only when it would read as an option).
std::vector<std::string> ghcArguments(const GhcSettings& settings, const std::string& file);

// The child's whole environment: a fixed locale, the search path for
// programs and `temporaryDirectory` as its TMPDIR; nothing that steers
// GHC's packages.
std::vector<std::string> ghcEnvironment(const std::string& temporaryDirectory);

}  // namespace Config
