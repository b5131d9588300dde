#include "Config/GhcInvocation.h"

#include <cstdlib>

#include "Config/GhcPaths.h"

namespace Config {

GhcSettings defaultGhcSettings() {
  GhcSettings settings;
  settings.executable = kGhcExecutable;
  settings.libDir = kGhcLibDir;
  settings.searchPath = kSchemaSourceDirectory;
  settings.packageDirectory = kSchemaPackageDirectory;
  return settings;
}

std::string ghcEvaluationExpression() {
  // Every name is qualified, so nothing the file defines or hides can capture
  // it; only the type name resolves in the file's own scope. Forcing the
  // length of the printable form forces every field of the record. The
  // answer goes out in blocks, not a write per character, and once it is
  // out the child ends at once, sparing GHC's final collection.
  const std::string value = std::string("\"") + kValueMarker + "\"";
  const std::string exception = std::string("\"") + kExceptionMarker + "\"";
  return "System.IO.hSetEncoding System.IO.stdout System.IO.utf8 Prelude.>> "
         "System.IO.hSetBuffering System.IO.stdout "
         "(System.IO.BlockBuffering Prelude.Nothing) Prelude.>> "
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
         "Prelude.>> System.IO.hFlush System.IO.stdout "
         "Prelude.>> System.Posix.Process.exitImmediately System.Exit.ExitSuccess";
}

std::vector<std::string> ghcSessionOptions(const GhcSettings& settings) {
  return {"-v0",
          "-ignore-dot-ghci",
          "-package-env",
          "-",
          "-no-user-package-db",
          "-fdiagnostics-color=never",
          "-i",
          "-B" + settings.libDir};
}

std::vector<std::string> ghcSchemaOptions(const GhcSettings& settings) {
  if (settings.packageDirectory.empty()) return {"-i" + settings.searchPath, "-fforce-recomp"};
  return {"-package-db", settings.packageDirectory + "/" + kSchemaPackageDatabase, "-package",
          kSchemaPackageName};
}

std::string ghcFilePath(const std::string& file) {
  return (!file.empty() && file[0] == '-') ? "./" + file : file;
}

std::vector<std::string> ghcArguments(const GhcSettings& settings, const std::string& file,
                                      const std::string& runDirectory) {
  // A larger allocation area spares GHC most of its garbage collections.
  // Every file GHC writes (objects a file's own options ask for, interface
  // and IDE-information files) goes to the run's directory, never next to
  // the file or into the build.
  std::vector<std::string> arguments = {settings.executable, "+RTS", "-A64m", kGhcHeapLimit,
                                        "-RTS", "-outputdir", runDirectory};
  for (std::string& option : ghcSessionOptions(settings)) arguments.push_back(std::move(option));
  for (std::string& option : ghcSchemaOptions(settings)) arguments.push_back(std::move(option));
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
