// Compiles the schema modules once, when the system is built, into the
// directory named by the only argument: dynamic objects and interface files,
// the form GHC's interpreter loads, then the manifest. The directory is
// written whole: compiled into a fresh directory beside it, checked as the
// program checks it, and renamed into place.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Config/GhcInvocation.h"
#include "Config/GhcPaths.h"
#include "Config/SchemaObjects.h"
#include "Config/UserConfig.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// A new directory named after `base` with a unique suffix.
std::string freshDirectory(const std::string& base) {
  std::string pattern = base + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw fs::filesystem_error("cannot create a directory", base,
                               std::error_code(errno, std::generic_category()));
  }
  return pattern;
}

bool compileInto(const Config::GhcSettings& settings, const std::string& dir) {
  std::vector<std::string> command = {settings.executable};
  for (std::string& option : Config::ghcSessionOptions(settings)) command.push_back(option);
  command.insert(command.end(), {"--make", "-dynamic", "-no-link", "-odir", dir, "-hidir", dir});
  for (const std::string& file : Config::schemaSourceFiles()) {
    command.push_back(Config::joinPath(settings.searchPath, file));
  }
  const Platform::TemporaryDirectory scratch("quillfen-ghc-");
  if (!scratch.made()) {
    std::cerr << "no temporary directory for GHC: " << scratch.error() << "\n";
    return false;
  }
  Platform::SubprocessResult run =
      Platform::Subprocess(command, Config::ghcEnvironment(scratch.path()))
          .run(std::chrono::minutes(10));
  if (run.status == Platform::SubprocessStatus::Exited && run.exitCode == 0) return true;
  std::cerr << "compiling the schema modules failed: " << run.startError << run.out << run.err
            << (run.status == Platform::SubprocessStatus::TimedOut ? "(timed out)\n" : "");
  return false;
}

bool writeManifest(const Config::GhcSettings& settings, const std::string& dir) {
  Platform::RealDiskInterface disk;
  std::optional<std::string> manifest =
      Config::schemaManifest(disk, settings.searchPath, dir, Config::kGhcVersion);
  if (!manifest) {
    std::cerr << "GHC did not write every compiled schema module into " << dir << "\n";
    return false;
  }
  if (Platform::DiskError error =
          disk.writeFile(Config::joinPath(dir, Config::kSchemaManifestName), *manifest)) {
    std::cerr << *error << "\n";
    return false;
  }
  if (!Config::schemaObjectsMatch(disk, settings.searchPath, dir, Config::kGhcVersion)) {
    std::cerr << "GHC wrote files other than the compiled schema modules into " << dir << "\n";
    return false;
  }
  return true;
}

// Puts `staged` in the place of `target`, removing what stood there.
void replaceDirectory(const std::string& staged, const std::string& target) {
  if (fs::exists(fs::symlink_status(target))) {
    const std::string old = freshDirectory(target + ".old");
    fs::rename(target, old);
    fs::rename(staged, target);
    fs::remove_all(old);
  } else {
    fs::rename(staged, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <directory of the compiled schema modules>\n";
    return 2;
  }
  const Config::GhcSettings settings = Config::defaultGhcSettings();
  try {
    const std::string target = fs::absolute(argv[1]).lexically_normal().string();
    const std::string staged = freshDirectory(target + ".new");
    fs::permissions(staged, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    if (!compileInto(settings, staged) || !writeManifest(settings, staged)) {
      fs::remove_all(staged);
      return 1;
    }
    replaceDirectory(staged, target);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
