/*
 * Answers disk calls from a map keyed by normalised path, so a test using it needs no real files.
 * Lookups go through one function that normalises its argument, and failures come back as texts
 * built from a path, an operation name and an errno value. The root has no entry of its own when
 * directories are made here, so code that may meet "/" treats it apart. One counter numbers new
 * entries, and listings are sorted by those numbers.
 */
#include "Platform/InMemoryDiskInterface.h"

#include <cerrno>

#include "Platform/DiskPaths.h"

namespace Platform {

const InMemoryDiskInterface::Entry* InMemoryDiskInterface::find(const std::string& path) const {
  auto it = entries_.find(normalise(path));
  return it == entries_.end() ? nullptr : &it->second;
}

// A directory that is already there counts as success and keeps its entry, so its place in
// listings does not change.
DiskError InMemoryDiskInterface::makeOneDirectory(const std::string& dir) {
  if (dir == "/") return std::nullopt;
  if (const Entry* entry = find(dir)) {
    return entry->directory ? std::nullopt : DiskError(describe(dir, "createDirectory", ENOTDIR));
  }
  // The increment comes first, so numbers start at 1 and 0 is left to mean an entry that has none
  // yet; writeFile relies on this.
  entries_[dir] = Entry{true, "", ++created_};
  return std::nullopt;
}

DiskError InMemoryDiskInterface::makeDirectories(const std::string& path) {
  if (path.empty() || path[0] != '/') return describe(path, "createDirectory", ENOENT);
  for (const std::string& dir : directoryChain(path)) {
    // The first failure ends the walk, and directories made before it stay.
    if (DiskError failed = makeOneDirectory(dir)) return failed;
  }
  return std::nullopt;
}

DiskError InMemoryDiskInterface::writeFile(const std::string& path, const std::string& text) {
  ++writeAttempts_;
  const std::string target = normalise(path);
  if (const Entry* entry = find(target); entry && entry->directory) {
    return describe(target, "openFile", EISDIR);
  }
  if (const Entry* entry = find(target); entry && entry->special) return notRegularText(target);
  const std::string parent = parentOf(target);
  if (readOnly_.count(target) || readOnly_.count(parent)) {
    return describe(target, "openFile", EACCES);
  }
  // The root may have no entry, so looking it up would refuse a write to "/x" with ENOENT.
  if (parent != "/") {
    const Entry* dir = find(parent);
    if (!dir) return describe(target, "openFile", ENOENT);
    if (!dir->directory) return describe(target, "openFile", ENOTDIR);
  }
  Entry& entry = entries_[target];
  // A new name gets a default entry with order 0 and is numbered here; a rewrite keeps its number
  // and so its place in listings.
  if (entry.order == 0) entry.order = ++created_;
  entry.content = text;
  return std::nullopt;
}

KeptFile InMemoryDiskInterface::keepFile(const std::string& path, const std::string& name) {
  const Entry* entry = find(path);
  if (!entry) return {"", describe(path, "openFile", ENOENT)};
  if (entry->directory || entry->special) return {"", notRegularText(path)};
  std::string kept = normalise(name);
  // With "/k/a" and "/k/a.1" taken, n = 1 gives the taken "/k/a.1" and n = 2 gives "/k/a.2", which
  // ends the loop.
  for (unsigned long n = 1; !isAbsent(kept); ++n) kept = normalise(name) + "." + std::to_string(n);
  if (readOnly_.count(parentOf(kept))) return {"", describe(kept, "createLink", EACCES)};
  if (!isDirectory(parentOf(kept))) return {"", describe(kept, "createLink", ENOENT)};
  // Inserting into a std::map moves no other element, so `entry` still points at the source, whose
  // content is copied.
  entries_[kept] = Entry{false, entry->content, ++created_};
  return {kept, std::nullopt};
}

std::optional<std::string> InMemoryDiskInterface::readFile(const std::string& path) {
  // A value here is an error; without one, the entry exists and the lookup below cannot give null.
  if (checkReadable(path)) return std::nullopt;
  return find(path)->content;
}

DiskError InMemoryDiskInterface::checkReadable(const std::string& path) {
  const Entry* entry = find(path);
  if (!entry) return describe(path, "getFileStatus", ENOENT);
  if (entry->directory || entry->special) return notRegularText(path);
  if (entry->content.size() > kMaxReadableFileBytes) return tooLargeText(path);
  return std::nullopt;
}

void InMemoryDiskInterface::makeSpecialFile(const std::string& path) {
  // Replaces whatever stood at the path and asks for no parent directory.
  entries_[normalise(path)] = Entry{false, "", ++created_, true};
}

bool InMemoryDiskInterface::isFile(const std::string& path) {
  const Entry* entry = find(path);
  // A special file counts as a file here, although checkReadable refuses it.
  return entry && !entry->directory;
}

bool InMemoryDiskInterface::isDirectory(const std::string& path) {
  const Entry* entry = find(path);
  return normalise(path) == "/" || (entry && entry->directory);
}

bool InMemoryDiskInterface::isAbsent(const std::string& path) {
  return !find(path) && normalise(path) != "/";
}

DirectoryListing InMemoryDiskInterface::listDirectory(const std::string& path) {
  DirectoryListing listing;
  const std::string dir = normalise(path);
  if (unlistable_.count(dir)) {
    listing.error = describe(dir, "getDirectoryContents", EACCES);
    return listing;
  }
  if (!isDirectory(dir)) {
    listing.error = describe(dir, "getDirectoryContents", find(dir) ? ENOTDIR : ENOENT);
    return listing;
  }
  // A map keyed by creation number does the sorting, as entries_ itself runs in path order.
  std::map<long, std::string> byOrder;
  for (const auto& [entryPath, entry] : entries_) {
    if (entryPath != dir && parentOf(entryPath) == dir) byOrder[entry.order] = baseName(entryPath);
  }
  for (auto& [order, name] : byOrder) listing.names.push_back(std::move(name));
  return listing;
}

}  // namespace Platform
