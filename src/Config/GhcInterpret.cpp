#include "Config/GhcInterpret.h"

#include <exception>

#include "Config/SchemaObjects.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace Config {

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
  return "Config loading failed: " + error.text;
}

std::string evaluationErrorText(const std::string& failure) {
  return "Config evaluation error: " + failure;
}

ConfigResult configFromOutcome(const GhcOutcome& outcome) {
  if (const auto* value = std::get_if<PrintedValue>(&outcome)) {
    ConfigResult parsed = parseUserConfig(value->printable);
    if (parsed.ok()) return parsed;
    return ConfigResult::failure(interpreterErrorText(
        {InterpreterErrorKind::UnknownError,
         "the interpreter's value cannot be read as a UserConfig: " + parsed.error(),
         {}}));
  }
  if (const auto* failure = std::get_if<EvaluationFailure>(&outcome)) {
    return ConfigResult::failure(evaluationErrorText(failure->text));
  }
  return ConfigResult::failure(interpreterErrorText(std::get<InterpreterError>(outcome)));
}

namespace {

// A missing compiler or library directory, found before anything is run.
std::optional<InterpreterError> missingToolchain(const GhcSettings& settings) {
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

ConfigResult runGhc(const std::string& path, const GhcSettings& settings) {
  if (auto missing = missingToolchain(settings)) {
    return ConfigResult::failure(interpreterErrorText(*missing));
  }
  // GHC cannot clean up after itself when it is stopped; whatever it leaves
  // goes with this directory once the run is over.
  const Platform::TemporaryDirectory scratch("quillfen-ghc-");
  if (!scratch.made()) {
    return ConfigResult::failure(interpreterErrorText(
        {InterpreterErrorKind::GhcException,
         "no temporary directory for GHC: " + scratch.error(), {}}));
  }
  const std::vector<std::string> arguments =
      ghcArguments(withMatchingSchemaObjects(settings), path, scratch.path());
  Platform::Subprocess ghc(arguments, ghcEnvironment(scratch.path()));
  return configFromOutcome(
      classifyGhcRun(ghc.run(settings.timeLimit), settings.timeLimit, ghcFilePath(path)));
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
