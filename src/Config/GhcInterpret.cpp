/*
 * Turns one configuration file into a ConfigResult by running GHC as a child process and reading
 * what it printed. A run passes through the toolchain check, the choice of schema, a temporary
 * directory, the argument vector and the child itself, and a stage that fails returns an error
 * text without reaching the next. The child's result is classified into a GhcOutcome, which is
 * then mapped to a parsed record or a message. Standard exceptions and others thrown on the way
 * are caught at the outer function, so callers see failures only through the result.
 */
#include "Config/GhcInterpret.h"

#include <exception>
#include <filesystem>

#include "Config/SchemaPackage.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace Config {

// WontCompile is built from the error list and leaves `text` unread; two errors "a" and "b" give
// the heading line, then "a" and "b" on lines of their own.
std::string interpreterErrorText(const InterpreterError& error) {
  switch (error.kind) {
    case InterpreterErrorKind::UnknownError:
      return "Config loading failed: " + error.text;
    case InterpreterErrorKind::WontCompile: {
      std::string text = "Config file has errors:\n";
      for (const GhcError& e : error.errors) text += e.errMsg + "\n";
      return text;
    }
    case InterpreterErrorKind::NotAllowed:
      return "Config loading not allowed: " + error.text;
    case InterpreterErrorKind::GhcException:
      return "GHC error loading config: " + error.text;
  }
  // Reached only by a value outside the four enumerators; without it such a value would run off
  // the end of the function.
  return "Config loading failed: " + error.text;
}

std::string evaluationErrorText(const std::string& failure) {
  return "Config evaluation error: " + failure;
}

ConfigResult configFromOutcome(const GhcOutcome& outcome) {
  if (const auto* value = std::get_if<PrintedValue>(&outcome)) {
    ConfigResult parsed = parseUserConfig(value->printable);
    // A value printed by GHC still has to pass our own parser, so a successful run can end as a
    // failure here.
    if (parsed.ok()) return parsed;
    return ConfigResult::failure(interpreterErrorText(
        {InterpreterErrorKind::UnknownError,
         "the interpreter's value cannot be read as a UserConfig: " + parsed.error(),
         {}}));
  }
  if (const auto* failure = std::get_if<EvaluationFailure>(&outcome)) {
    return ConfigResult::failure(evaluationErrorText(failure->text));
  }
  // With the two other alternatives ruled out above, std::get finds the InterpreterError.
  return ConfigResult::failure(interpreterErrorText(std::get<InterpreterError>(outcome)));
}

namespace {

// A missing compiler or library directory, found before anything is run.
std::optional<InterpreterError> missingToolchain(const GhcSettings& settings) {
  // Tested before the library directory, so that settings lacking both are reported as having no
  // compiler.
  if (settings.executable.empty()) {
    return InterpreterError{InterpreterErrorKind::GhcException,
                            "no GHC compiler was found when the program was built", {}};
  }
  if (settings.libDir.empty() || !Platform::RealDiskInterface().isDirectory(settings.libDir)) {
    return InterpreterError{InterpreterErrorKind::GhcException,
                            "GHC library directory not found: \"" + settings.libDir + "\"", {}};
  }
  return std::nullopt;
}

// The child runs elsewhere: a relative path is taken from here.
std::string pathForChild(const std::string& path) {
  // Must be called while the working directory is still the one the caller meant: from /home/u,
  // "conf/a.hs" becomes "/home/u/conf/a.hs". An empty path stays empty.
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return std::filesystem::absolute(path).string();
}

ConfigResult runGhc(const std::string& path, const GhcSettings& settings) {
  if (auto missing = missingToolchain(settings)) {
    return ConfigResult::failure(interpreterErrorText(*missing));
  }
  const std::optional<GhcSettings> schema = withServingSchema(settings);
  if (!schema) {
    return ConfigResult::failure(interpreterErrorText(
        {InterpreterErrorKind::GhcException, schemaNotFoundText(settings), {}}));
  }
  // The run's own directory: GHC runs in it and writes only into it, and
  // whatever it leaves there (it cannot clean up when it is stopped) goes
  // with the directory once the run is over.
  const Platform::TemporaryDirectory run("quillfen-ghc-");
  if (!run.made()) {
    return ConfigResult::failure(interpreterErrorText(
        {InterpreterErrorKind::GhcException,
         "no temporary directory for GHC: " + run.error(), {}}));
  }
  const std::string file = pathForChild(path);
  const std::vector<std::string> arguments = ghcArguments(*schema, file, run.path());
  Platform::Subprocess ghc(arguments, ghcEnvironment(run.path()), run.path());
  // The classifier gets the path in the spelling ghcArguments puts after its "*", because it is
  // compared as text with the paths GHC lists. The same time limit goes to the run and to the
  // message about exceeding it.
  return configFromOutcome(
      classifyGhcRun(ghc.run(settings.timeLimit), settings.timeLimit, ghcFilePath(file)));
}

}  // namespace

ConfigResult interpretConfigFile(const std::string& path, const GhcSettings& settings) {
  try {
    return runGhc(path, settings);
  } catch (const std::exception& e) {
    return ConfigResult::failure(evaluationErrorText(e.what()));
  } catch (...) {
    return ConfigResult::failure(evaluationErrorText("unknown failure"));
  }
}

ConfigResult interpretConfigFile(const std::string& path) {
  return interpretConfigFile(path, defaultGhcSettings());
}

}  // namespace Config
