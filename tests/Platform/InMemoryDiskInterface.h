#pragma once

#include <map>
#include <set>
#include <string>

#include "Platform/DiskInterface.h"

namespace Platform {

// A file system held in memory, for tests. Paths are absolute, separated by
// "/"; the root directory always exists. Failures carry texts shaped like the
// real disk's.
class InMemoryDiskInterface : public DiskInterface {
 public:
  DiskError makeDirectories(const std::string& path) override;
  DiskError writeFile(const std::string& path, const std::string& text) override;
  KeptFile keepFile(const std::string& path, const std::string& name) override;
  std::optional<std::string> readFile(const std::string& path) override;
  DiskError checkReadable(const std::string& path) override;
  bool isFile(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  bool isAbsent(const std::string& path) override;
  DirectoryListing listDirectory(const std::string& path) override;

  // Test set-up: a read-only file refuses writes, and a read-only directory
  // takes no new name (so no write either, as a write makes a new file); a
  // directory can be made to fail its listing; a special file stands for a
  // FIFO, a device or a socket.
  void makeSpecialFile(const std::string& path);
  void makeReadOnly(const std::string& path) { readOnly_.insert(path); }
  void failListing(const std::string& path) { unlistable_.insert(path); }
  // How many writes reached the disk, successful or not.
  int writeAttempts() const { return writeAttempts_; }

 private:
  struct Entry {
    bool directory = false;
    std::string content;
    long order = 0;  // creation order, the order of listings
    bool special = false;
  };
  const Entry* find(const std::string& path) const;
  DiskError makeOneDirectory(const std::string& path);

  std::map<std::string, Entry> entries_;
  std::set<std::string> readOnly_;
  std::set<std::string> unlistable_;
  long created_ = 0;
  int writeAttempts_ = 0;
};

}  // namespace Platform
