#include "Config/GhcInvocation.h"

#include <cstdlib>

#include "Config/GhcPaths.h"

namespace Config {

GhcSettings defaultGhcSettings() {
  GhcSettings settings;
  settings.executable = kGhcExecutable;
  settings.libDir = kGhcLibDir;
  settings.searchPath = kSchemaSourceDirectory;
  settings.objectDirectory = kSchemaObjectDirectory;
  return settings;
}

std::string ghcEvaluationExpression() {
  // Every name is qualified, so nothing the file defines or hides can capture
  // it; only the type name resolves in the file's own scope. Forcing the
  // length of the printable form forces every field of the record.
  const std::string value = std::string("\"") + kValueMarker + "\"";
  const std::string exception = std::string("\"") + kExceptionMarker + "\"";
  return "System.IO.hSetEncoding System.IO.stdout System.IO.utf8 Prelude.>> "
         "Control.Exception.catch "
         "(let { s = Prelude.show (" + std::string(kConfigModule) + ".config :: UserConfig) } in "
         "Control.Exception.evaluate (Prelude.length s) Prelude.>> "
         "Prelude.putStr (" + value + " Prelude.++ s)) "
         "(\\e -> let { t = Prelude.show (e :: Control.Exception.SomeException) } in "
         "Control.Exception.catch "
         "(Control.Exception.evaluate (Prelude.length t) Prelude.>> "
         "Prelude.putStr (" + exception + " Prelude.++ t)) "
         "(\\e2 -> Prelude.const (Prelude.putStr (" + exception +
         " Prelude.++ \"an exception whose text raised another exception\")) "
         "(e2 :: Control.Exception.SomeException))) "
         "Prelude.>> System.IO.hFlush System.IO.stdout";
}

std::vector<std::string> ghcSessionOptions(const GhcSettings& settings) {
  return {"-v0",
          "-ignore-dot-ghci",
          "-package-env",
          "-",
          "-no-user-package-db",
          "-fdiagnostics-color=never",
          "-i",
          "-i" + settings.searchPath,
          "-B" + settings.libDir};
}

std::string ghcFilePath(const std::string& file) {
  return (!file.empty() && file[0] == '-') ? "./" + file : file;
}

std::vector<std::string> ghcArguments(const GhcSettings& settings, const std::string& file,
                                      const std::string& scratchDirectory) {
  // A larger allocation area spares GHC most of its garbage collections.
  // GHC looks for an IDE-information file named after the loaded file, a name
  // too long for the file system when the file's own nearly is.
  std::vector<std::string> arguments = {settings.executable, "+RTS", "-A64m", "-RTS",
                                        "-hiedir", scratchDirectory};
  for (std::string& option : ghcSessionOptions(settings)) arguments.push_back(std::move(option));
  if (settings.objectDirectory.empty()) {
    // Objects lying next to the sources are not taken either.
    arguments.push_back("-fforce-recomp");
  } else {
    arguments.insert(arguments.end(), {"-odir", settings.objectDirectory, "-hidir",
                                       settings.objectDirectory});
  }
  arguments.insert(arguments.end(),
                   {"-e", std::string("Prelude.putStrLn \"") + kModulesMarker + "\"", "-e",
                    ":show modules", "-e", ghcEvaluationExpression(),
                    // A leading "*" has GHC interpret the file whatever object lies about.
                    "*" + ghcFilePath(file)});
  return arguments;
}

std::vector<std::string> ghcEnvironment(const std::string& temporaryDirectory) {
  std::vector<std::string> env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  const char* path = std::getenv("PATH");
  env.push_back(std::string("PATH=") + (path && *path ? path : "/usr/bin:/bin"));
  env.push_back("TMPDIR=" + temporaryDirectory);
  return env;
}

}  // namespace Config
