/*
 * Decides whether GHC takes the schema modules from the prebuilt package or from their sources, by
 * comparing text manifests of content hashes. schemaOrigin leads: while any source is there,
 * schemaPackageMatches rebuilds the whole manifest and compares it with the recorded one; once all
 * are gone, the recorded text loses its source lines and the rest is compared. The comparison is
 * of whole strings, so the order in which schemaManifest joins the version line, the source lines
 * and the package lines is part of the format. withServingSchema applies the answer to the
 * settings, using the real disk.
 */
#include "Config/SchemaPackage.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "Config/ContentHash.h"
#include "Config/GhcPaths.h"
#include "Config/UserConfig.h"
#include "Platform/RealDiskInterface.h"

namespace Config {

namespace {

// Paths without an extension, from which the module names, source files and interface files are
// all derived. Their order is also the order of the manifest's lines, so a reordering makes
// manifests already recorded stop matching.
const char* const kSchemaModules[] = {"Config/UserConfig", "Core/Types", "Core/Defaults"};

// What a manifest line says of a schema source.
constexpr const char* kSourceKind = "source";

// The manifest's first line.
std::string versionLine(const std::string& ghcVersion) { return "ghc " + ghcVersion + "\n"; }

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
  // Each path is split at its slashes and every part is entered under the directory it lies in.
  // "interfaces/Core/Types.dyn_hi" puts "interfaces" under the package directory, "Core" under
  // "interfaces" and "Types.dyn_hi" under "interfaces/Core"; the sets fold the parts that several
  // files share.
  std::map<std::string, std::set<std::string>> entries;
  entries[packageDir].insert(kSchemaManifestName);
  for (const std::string& file : schemaPackageFiles(ghcVersion)) {
    std::string dir = packageDir;
    std::size_t start = 0;
    for (std::size_t slash = file.find('/'); ; slash = file.find('/', start)) {
      const std::string name = file.substr(start, slash - start);
      entries[dir].insert(name);
      // The last part has no slash after it: substr has taken the rest of the string, and the loop
      // must stop here, since npos + 1 would wrap to 0 and start the path again.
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
    // A surplus name fails the check just as a missing one does. The counts are compared as well
    // because the set alone would fold a repeated name.
    if (listing.error || listing.names.size() != names.size() ||
        std::set<std::string>(listing.names.begin(), listing.names.end()) != names) {
      return false;
    }
  }
  return true;
}

// The manifest the package's directory records, when the directory holds
// exactly what a package holds.
std::optional<std::string> recordedManifest(Platform::DiskInterface& disk,
                                            const std::string& packageDir,
                                            const std::string& ghcVersion) {
  // An empty directory stands for no package, as withServingSchema leaves it for Sources, so the
  // disk is not asked.
  if (packageDir.empty() || !holdsExactly(disk, packageDir, ghcVersion)) return std::nullopt;
  return disk.readFile(joinPath(packageDir, kSchemaManifestName));
}

// The manifest's lines for the package's files as they are now.
std::optional<std::string> packageLines(Platform::DiskInterface& disk,
                                        const std::string& packageDir,
                                        const std::string& ghcVersion) {
  std::string lines;
  for (const std::string& file : schemaPackageFiles(ghcVersion)) {
    if (!appendHashLine(disk, "package", packageDir, file, lines)) return std::nullopt;
  }
  return lines;
}

// The manifest with its lines for the schema sources left out; nothing
// unless those lines name each source once, in order.
std::optional<std::string> withoutSourceLines(const std::string& manifest) {
  // The space belongs to the prefix, so a kind that merely begins with the same letters is not
  // taken for a source.
  const std::string prefix = std::string(kSourceKind) + " ";
  std::string rest;
  std::vector<std::string> named;
  std::istringstream lines(manifest);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) {
      // The name lies between the prefix and the last space, which comes before the hash: "source
      // Core/Types.hs <hash>" gives "Core/Types.hs".
      named.push_back(line.substr(prefix.size(), line.rfind(' ') - prefix.size()));
    } else {
      // getline drops the newline; it is put back so that the rest can be compared as text with
      // freshly built lines.
      rest += line + "\n";
    }
  }
  // Comparing the vectors checks names, count and order at once, so a source that is left out,
  // repeated or unknown voids the manifest.
  if (named != schemaSourceFiles()) return std::nullopt;
  return rest;
}

// Whether each schema source is absent from `sourceDir` (see
// DiskInterface::isAbsent); one that cannot be read is there.
bool schemaSourcesGone(Platform::DiskInterface& disk, const std::string& sourceDir) {
  for (const std::string& file : schemaSourceFiles()) {
    if (!disk.isAbsent(joinPath(sourceDir, file))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> schemaModuleNames() {
  std::vector<std::string> names;
  // The loop variable is a std::string copy, so its slashes can be replaced without touching the
  // table: "Core/Types" becomes "Core.Types".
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

// The order here is that of the manifest's package lines. The manifest itself is not listed, since
// it cannot hold its own hash; expectedEntries adds its name separately.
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
  std::string manifest = versionLine(ghcVersion);
  for (const std::string& file : schemaSourceFiles()) {
    if (!appendHashLine(disk, kSourceKind, sourceDir, file, manifest)) return std::nullopt;
  }
  // Package lines come last, so that taking out the source lines leaves the version line followed
  // directly by them, which is the text schemaOrigin compares with.
  std::optional<std::string> package = packageLines(disk, packageDir, ghcVersion);
  if (!package) return std::nullopt;
  return manifest + *package;
}

bool schemaPackageMatches(Platform::DiskInterface& disk, const std::string& sourceDir,
                          const std::string& packageDir, const std::string& ghcVersion) {
  // The directory's contents are checked before any source or package file is hashed, so a stray
  // or missing entry ends the work early.
  std::optional<std::string> recorded = recordedManifest(disk, packageDir, ghcVersion);
  if (!recorded) return false;
  std::optional<std::string> current = schemaManifest(disk, sourceDir, packageDir, ghcVersion);
  return current && *current == *recorded;
}

SchemaOrigin schemaOrigin(Platform::DiskInterface& disk, const std::string& sourceDir,
                          const std::string& packageDir, const std::string& ghcVersion) {
  // With only some of the sources deleted this branch is still taken: schemaManifest fails on the
  // missing one, and the answer is Sources, not Nowhere.
  if (!schemaSourcesGone(disk, sourceDir)) {
    return schemaPackageMatches(disk, sourceDir, packageDir, ghcVersion) ? SchemaOrigin::Package
                                                                         : SchemaOrigin::Sources;
  }
  // What the sources built, as long as everything else is as recorded.
  std::optional<std::string> recorded = recordedManifest(disk, packageDir, ghcVersion);
  std::optional<std::string> package = packageLines(disk, packageDir, ghcVersion);
  if (!recorded || !package) return SchemaOrigin::Nowhere;
  std::optional<std::string> rest = withoutSourceLines(*recorded);
  // The version line is part of the comparison, so a package recorded for another GHC version does
  // not serve even when its files are unchanged.
  return rest && *rest == versionLine(ghcVersion) + *package ? SchemaOrigin::Package
                                                           : SchemaOrigin::Nowhere;
}

std::optional<GhcSettings> withServingSchema(const GhcSettings& settings) {
  Platform::RealDiskInterface disk;
  GhcSettings chosen = settings;
  switch (schemaOrigin(disk, settings.searchPath, settings.packageDirectory, kGhcVersion)) {
    case SchemaOrigin::Package:
      return chosen;
    case SchemaOrigin::Sources:
      chosen.packageDirectory.clear();
      return chosen;
    case SchemaOrigin::Nowhere:
      break;
  }
  return std::nullopt;
}

std::string schemaNotFoundText(const GhcSettings& settings) {
  return "schema modules not found in " + settings.searchPath + ", and the package in " +
         settings.packageDirectory + " cannot serve";
}

}  // namespace Config
