// Builds the schema modules once, when the system is built, into the
// package directory named by the first argument: their interface files, a
// shared library of the modules, a package database that registers it
// (made with the ghc-pkg named by the second argument), then the manifest.
// The directory is written whole: built into a fresh directory beside it,
// checked as the program checks it, and renamed into place. The database
// names its files relative to itself, so the rename moves them all.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Config/GhcInvocation.h"
#include "Config/GhcPaths.h"
#include "Config/SchemaPackage.h"
#include "Config/UserConfig.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/Subprocess.h"
#include "Platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using Config::joinPath;

// The packages the schema modules import from.
const char* const kDependencies[] = {"base", "containers", "directory"};

// A new directory named after `base` with a unique suffix, on the same file
// system as `base`, so that it can be renamed into its place.
std::string freshDirectory(const std::string& base) {
  std::string pattern = base + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw fs::filesystem_error("cannot create a directory", base,
                               std::error_code(errno, std::generic_category()));
  }
  return pattern;
}

// A build tool's run, in the scratch directory; its output when it ends well.
std::optional<std::string> runTool(const std::vector<std::string>& command,
                                   const Platform::TemporaryDirectory& scratch) {
  Platform::SubprocessResult run =
      Platform::Subprocess(command, Config::ghcEnvironment(scratch.path()), scratch.path())
          .run(std::chrono::minutes(10));
  if (run.status == Platform::SubprocessStatus::Exited && run.exitCode == 0) return run.out;
  const bool stopped = run.status == Platform::SubprocessStatus::TimedOut ||
                       run.status == Platform::SubprocessStatus::OutOfProcessorTime;
  std::cerr << command[0] << " failed: " << run.startError << run.out << run.err
            << (stopped ? "(timed out)\n" : "");
  return std::nullopt;
}

std::vector<std::string> ghcCommand(const Config::GhcSettings& settings,
                                    std::initializer_list<std::string> options) {
  std::vector<std::string> command = {settings.executable};
  for (std::string& option : Config::ghcSessionOptions(settings)) command.push_back(option);
  command.insert(command.end(), {"-dynamic", "-fPIC", "-this-unit-id",
                                 Config::kSchemaPackageName});
  command.insert(command.end(), options);
  return command;
}

// The interface files into the package, the objects into the scratch
// directory, then the library of those objects.
bool compileInto(const Config::GhcSettings& settings, const std::string& dir,
                 const Platform::TemporaryDirectory& scratch) {
  const std::string objects = joinPath(scratch.path(), "objects");
  std::vector<std::string> compile =
      ghcCommand(settings, {"-i" + settings.searchPath, "--make", "-no-link", "-hisuf", "dyn_hi",
                            "-osuf", "dyn_o", "-odir", objects, "-hidir",
                            joinPath(dir, Config::kSchemaInterfaceDirectory)});
  std::vector<std::string> link =
      ghcCommand(settings, {"-shared", "-o",
                            joinPath(dir, std::string(Config::kSchemaLibraryDirectory) + "/" +
                                              Config::schemaLibraryFile(Config::kGhcVersion))});
  for (const std::string& source : Config::schemaSourceFiles()) {
    compile.push_back(joinPath(settings.searchPath, source));
    link.push_back(joinPath(objects, source.substr(0, source.size() - 3) + ".dyn_o"));
  }
  for (const char* dependency : kDependencies) link.insert(link.end(), {"-package", dependency});
  fs::create_directories(joinPath(dir, Config::kSchemaLibraryDirectory));
  return runTool(compile, scratch) && runTool(link, scratch);
}

// The package's description for ghc-pkg, its files named relative to the
// database's directory; nothing when a dependency is not installed.
std::optional<std::string> packageDescription(const std::string& ghcPkg,
                                              const Platform::TemporaryDirectory& scratch) {
  std::string depends;
  for (const char* dependency : kDependencies) {
    std::optional<std::string> id =
        runTool({ghcPkg, "--global", "--simple-output", "field", dependency, "id"}, scratch);
    if (!id || id->find_first_of(" \n") != id->size() - 1) return std::nullopt;
    depends += " " + id->substr(0, id->size() - 1);
  }
  std::string modules;
  for (const std::string& module : Config::schemaModuleNames()) modules += " " + module;
  const std::string name = Config::kSchemaPackageName;
  const std::string root = "${pkgroot}/";
  return "name: " + name + "\nversion: 0\nid: " + name + "\nkey: " + name +
         "\nexposed: True\nexposed-modules:" + modules + "\nimport-dirs: " + root +
         Config::kSchemaInterfaceDirectory + "\nlibrary-dirs: " + root +
         Config::kSchemaLibraryDirectory + "\ndynamic-library-dirs: " + root +
         Config::kSchemaLibraryDirectory + "\nhs-libraries: HS" + name + "\ndepends:" + depends +
         "\n";
}

// A database that holds the package alone, with nothing but what GHC reads.
bool registerIn(const std::string& ghcPkg, const std::string& dir,
                const Platform::TemporaryDirectory& scratch) {
  const std::string database = joinPath(dir, Config::kSchemaPackageDatabase);
  const std::string described = joinPath(scratch.path(), "package.conf");
  std::optional<std::string> description = packageDescription(ghcPkg, scratch);
  if (!description) return false;
  Platform::RealDiskInterface disk;
  if (Platform::DiskError error = disk.writeFile(described, *description)) {
    std::cerr << *error << "\n";
    return false;
  }
  if (!runTool({ghcPkg, "init", database}, scratch) ||
      !runTool({ghcPkg, "--package-db", database, "register", described}, scratch)) {
    return false;
  }
  fs::remove(joinPath(database, "package.cache.lock"));
  return true;
}

bool writeManifest(const Config::GhcSettings& settings, const std::string& dir) {
  Platform::RealDiskInterface disk;
  std::optional<std::string> manifest =
      Config::schemaManifest(disk, settings.searchPath, dir, Config::kGhcVersion);
  if (!manifest) {
    std::cerr << "the schema package in " << dir << " lacks a file\n";
    return false;
  }
  if (Platform::DiskError error =
          disk.writeFile(joinPath(dir, Config::kSchemaManifestName), *manifest)) {
    std::cerr << *error << "\n";
    return false;
  }
  if (!Config::schemaPackageMatches(disk, settings.searchPath, dir, Config::kGhcVersion)) {
    std::cerr << "files other than the schema package's were written into " << dir << "\n";
    return false;
  }
  return true;
}

bool buildInto(const std::string& ghcPkg, const std::string& dir) {
  const Config::GhcSettings settings = Config::defaultGhcSettings();
  const Platform::TemporaryDirectory scratch("quillfen-ghc-");
  if (!scratch.made()) {
    std::cerr << "no temporary directory for GHC: " << scratch.error() << "\n";
    return false;
  }
  return compileInto(settings, dir, scratch) && registerIn(ghcPkg, dir, scratch) &&
         writeManifest(settings, dir);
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
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " <directory of the schema package> <ghc-pkg>\n";
    return 2;
  }
  try {
    const std::string target = fs::absolute(argv[1]).lexically_normal().string();
    const std::string staged = freshDirectory(target + ".new");
    fs::permissions(staged, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    if (!buildInto(argv[2], staged)) {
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
