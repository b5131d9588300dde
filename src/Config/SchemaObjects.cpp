/*
 * Decides whether the compiled schema modules may be used in place of their sources. It checks
 * that the directory holds exactly the expected names, then builds a manifest from the files as
 * they are and compares it with the recorded one. An extra, absent, unreadable or altered file
 * therefore leads to the same answer, no match, and the caller's settings are copied with the
 * object directory cleared.
 */
#include "Config/SchemaObjects.h"

#include <map>
#include <set>

#include "Config/ContentHash.h"
#include "Config/GhcPaths.h"
#include "Config/UserConfig.h"
#include "Platform/RealDiskInterface.h"

namespace Config {

namespace {

// The order here fixes the order of the manifest's lines, so changing it makes recorded manifests
// stop matching. Each name needs a slash, at which expectedEntries splits it.
const char* const kSchemaModules[] = {"Config/UserConfig", "Core/Types", "Core/Defaults"};

// One manifest line: what the file is, its relative path and its hash.
bool appendHashLine(Platform::DiskInterface& disk, const std::string& kind, const std::string& dir,
                    const std::string& file, std::string& manifest) {
  std::optional<std::string> content = disk.readFile(joinPath(dir, file));
  // An unreadable file leaves the manifest as it was.
  if (!content) return false;
  manifest += kind + " " + file + " " + hashText(contentHash(*content)) + "\n";
  return true;
}

// Each directory of the compiled modules with the names it must hold.
std::map<std::string, std::set<std::string>> expectedEntries(const std::string& objectDir) {
  std::map<std::string, std::set<std::string>> entries;
  entries[objectDir].insert(kSchemaManifestName);
  for (const std::string& file : schemaObjectFiles()) {
    const std::size_t slash = file.rfind('/');
    // The sets absorb repeats: "Config" is inserted twice and "Core" four times, so the top
    // directory expects three names: the manifest and these two. The Core directory then expects
    // four files.
    entries[objectDir].insert(file.substr(0, slash));
    entries[joinPath(objectDir, file.substr(0, slash))].insert(file.substr(slash + 1));
  }
  return entries;
}

bool holdsExactly(Platform::DiskInterface& disk, const std::string& objectDir) {
  for (const auto& [dir, names] : expectedEntries(objectDir)) {
    Platform::DirectoryListing listing = disk.listDirectory(dir);
    // The sizes are compared as well because a set would hide a name listed twice. A listing that
    // failed counts as a mismatch.
    if (listing.error || listing.names.size() != names.size() ||
        std::set<std::string>(listing.names.begin(), listing.names.end()) != names) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> schemaSourceFiles() {
  std::vector<std::string> files;
  for (const char* module : kSchemaModules) files.push_back(std::string(module) + ".hs");
  return files;
}

std::vector<std::string> schemaObjectFiles() {
  std::vector<std::string> files;
  for (const char* module : kSchemaModules) {
    files.push_back(std::string(module) + ".hi");
    files.push_back(std::string(module) + ".o");
  }
  return files;
}

std::optional<std::string> schemaManifest(Platform::DiskInterface& disk,
                                          const std::string& sourceDir,
                                          const std::string& objectDir,
                                          const std::string& ghcVersion) {
  // The version is part of the compared text, so files recorded under another GHC do not match
  // even when every hash does.
  std::string manifest = "ghc " + ghcVersion + "\n";
  for (const std::string& file : schemaSourceFiles()) {
    // One unreadable file abandons the whole manifest, so a partial one is never compared.
    if (!appendHashLine(disk, "source", sourceDir, file, manifest)) return std::nullopt;
  }
  for (const std::string& file : schemaObjectFiles()) {
    if (!appendHashLine(disk, "compiled", objectDir, file, manifest)) return std::nullopt;
  }
  return manifest;
}

bool schemaObjectsMatch(Platform::DiskInterface& disk, const std::string& sourceDir,
                        const std::string& objectDir, const std::string& ghcVersion) {
  // The listing check runs before any hashing, and an empty directory name is refused without
  // touching the disk.
  if (objectDir.empty() || !holdsExactly(disk, objectDir)) return false;
  std::optional<std::string> recorded = disk.readFile(joinPath(objectDir, kSchemaManifestName));
  if (!recorded) return false;
  std::optional<std::string> current = schemaManifest(disk, sourceDir, objectDir, ghcVersion);
  // The comparison is of the exact text, so spacing and line order count as much as the hashes.
  return current && *current == *recorded;
}

GhcSettings withMatchingSchemaObjects(const GhcSettings& settings) {
  GhcSettings checked = settings;
  Platform::RealDiskInterface disk;
  if (!schemaObjectsMatch(disk, settings.searchPath, settings.objectDirectory, kGhcVersion)) {
    // An empty directory is the sign for no compiled modules; the other settings pass through
    // unchanged.
    checked.objectDirectory.clear();
  }
  return checked;
}

}  // namespace Config
