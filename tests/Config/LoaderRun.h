#pragma once

// The child's command line as the loader makes it, with the evaluated
// expression replaced, run in a directory of its own; a run that never
// started when no schema can serve.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Config/GhcInvocation.h"
#include "Config/SchemaPackage.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace ConfigTest {

inline Platform::SubprocessResult runAsTheLoader(const Config::GhcSettings& settings,
                                                 const std::string& path,
                                                 const std::string& expression) {
  const std::optional<Config::GhcSettings> schema = Config::withServingSchema(settings);
  if (!schema) {
    Platform::SubprocessResult none;
    none.status = Platform::SubprocessStatus::FailedToStart;
    none.startError = Config::schemaNotFoundText(settings);
    return none;
  }
  const Platform::TemporaryDirectory run("quillfen-test-");
  std::vector<std::string> arguments = Config::ghcArguments(*schema, path, run.path());
  std::replace(arguments.begin(), arguments.end(), Config::ghcEvaluationExpression(), expression);
  return Platform::Subprocess(arguments, Config::ghcEnvironment(run.path()), run.path())
      .run(settings.timeLimit);
}

}  // namespace ConfigTest
