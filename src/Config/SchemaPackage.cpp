#include "Config/SchemaPackage.h"

#include <map>
#include <set>

#include "Config/ContentHash.h"
#include "Config/GhcPaths.h"
#include "Config/UserConfig.h"
#include "Platform/RealDiskInterface.h"

namespace Config {

namespace {

const char* const kSchemaModules[] = {"Config/UserConfig", "Core/Types", "Core/Defaults"};

// One manifest line: what the file is, its relative path and its hash.
bool appendHashLine(Platform::DiskInterface& disk, const std::string& kind, const std::string& dir,
                    const std::string& file, std::string& manifest) {
  std::optional<std::string> content = disk.readFile(joinPath(dir, file));
  if (!content) return false;
  manifest += kind + " " + file + " " + hashText(contentHash(*content)) + "\n";
  return true;
}

// Each directory of the package with the names it must hold.
std::map<std::string, std::set<std::string>> expectedEntries(const std::string& packageDir,
                                                             const std::string& ghcVersion) {
  std::map<std::string, std::set<std::string>> entries;
  entries[packageDir].insert(kSchemaManifestName);
  for (const std::string& file : schemaPackageFiles(ghcVersion)) {
    std::string dir = packageDir;
    std::size_t start = 0;
    for (std::size_t slash = file.find('/'); ; slash = file.find('/', start)) {
      const std::string name = file.substr(start, slash - start);
      entries[dir].insert(name);
      if (slash == std::string::npos) break;
      dir = joinPath(dir, name);
      start = slash + 1;
    }
  }
  return entries;
}

bool holdsExactly(Platform::DiskInterface& disk, const std::string& packageDir,
                  const std::string& ghcVersion) {
  for (const auto& [dir, names] : expectedEntries(packageDir, ghcVersion)) {
    Platform::DirectoryListing listing = disk.listDirectory(dir);
    if (listing.error || listing.names.size() != names.size() ||
        std::set<std::string>(listing.names.begin(), listing.names.end()) != names) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> schemaModuleNames() {
  std::vector<std::string> names;
  for (std::string module : kSchemaModules) {
    for (char& c : module) {
      if (c == '/') c = '.';
    }
    names.push_back(module);
  }
  return names;
}

std::vector<std::string> schemaSourceFiles() {
  std::vector<std::string> files;
  for (const char* module : kSchemaModules) files.push_back(std::string(module) + ".hs");
  return files;
}

std::string schemaLibraryFile(const std::string& ghcVersion) {
  return std::string("libHS") + kSchemaPackageName + "-ghc" + ghcVersion + ".so";
}

std::vector<std::string> schemaPackageFiles(const std::string& ghcVersion) {
  const std::string database = kSchemaPackageDatabase;
  std::vector<std::string> files = {
      std::string(kSchemaLibraryDirectory) + "/" + schemaLibraryFile(ghcVersion),
      database + "/package.cache", database + "/" + kSchemaPackageName + ".conf"};
  for (const char* module : kSchemaModules) {
    files.push_back(std::string(kSchemaInterfaceDirectory) + "/" + module + ".dyn_hi");
  }
  return files;
}

std::optional<std::string> schemaManifest(Platform::DiskInterface& disk,
                                          const std::string& sourceDir,
                                          const std::string& packageDir,
                                          const std::string& ghcVersion) {
  std::string manifest = "ghc " + ghcVersion + "\n";
  for (const std::string& file : schemaSourceFiles()) {
    if (!appendHashLine(disk, "source", sourceDir, file, manifest)) return std::nullopt;
  }
  for (const std::string& file : schemaPackageFiles(ghcVersion)) {
    if (!appendHashLine(disk, "package", packageDir, file, manifest)) return std::nullopt;
  }
  return manifest;
}

bool schemaPackageMatches(Platform::DiskInterface& disk, const std::string& sourceDir,
                          const std::string& packageDir, const std::string& ghcVersion) {
  if (packageDir.empty() || !holdsExactly(disk, packageDir, ghcVersion)) return false;
  std::optional<std::string> recorded = disk.readFile(joinPath(packageDir, kSchemaManifestName));
  if (!recorded) return false;
  std::optional<std::string> current = schemaManifest(disk, sourceDir, packageDir, ghcVersion);
  return current && *current == *recorded;
}

GhcSettings withMatchingSchemaPackage(const GhcSettings& settings) {
  GhcSettings checked = settings;
  Platform::RealDiskInterface disk;
  if (!schemaPackageMatches(disk, settings.searchPath, settings.packageDirectory, kGhcVersion)) {
    checked.packageDirectory.clear();
  }
  return checked;
}

}  // namespace Config
