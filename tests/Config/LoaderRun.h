#pragma once

// The child's command line as the loader makes it, with the evaluated
// expression replaced, run in a directory of its own.

#include <algorithm>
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
  const Platform::TemporaryDirectory run("quillfen-test-");
  std::vector<std::string> arguments =
      Config::ghcArguments(Config::withMatchingSchemaPackage(settings), path, run.path());
  std::replace(arguments.begin(), arguments.end(), Config::ghcEvaluationExpression(), expression);
  return Platform::Subprocess(arguments, Config::ghcEnvironment(run.path()), run.path())
      .run(settings.timeLimit);
}

}  // namespace ConfigTest
