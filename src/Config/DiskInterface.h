#pragma once

// The file-system steps of configuration storage, behind one small interface:
// the real disk for the program, an in-memory disk for tests.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Config {

// Empty on success, else the platform's description of the failure
// ("<path>: <operation>: <reason>").
using DiskError = std::optional<std::string>;

// The names in a directory (without "." and ".."), in the order the
// platform listed them, or the description of why listing failed.
struct DirectoryListing {
  std::vector<std::string> names;
  DiskError error;
};

// The largest configuration or profile file that is read, far above any
// real one.
inline constexpr std::uint64_t kMaxConfigFileBytes = 16u << 20;

class DiskInterface {
 public:
  virtual ~DiskInterface() = default;

  // Creates the directory with every missing parent; an existing one is fine.
  virtual DiskError makeDirectories(const std::string& path) = 0;
  // Replaces the file's whole content with `text`, or fails leaving it as it
  // was. Only a regular file (links followed) or nothing is replaced: a
  // directory fails to open, anything else fails with "<path>: not a
  // regular file", the path being the one the links lead to.
  virtual DiskError writeFile(const std::string& path, const std::string& text) = 0;
  // Replaces `to` as writeFile does with a copy of the regular file `from`,
  // of whatever size, without holding it in memory.
  virtual DiskError copyFile(const std::string& from, const std::string& to) = 0;
  // The whole content of a regular file (links followed) of at most
  // kMaxConfigFileBytes, or nothing; never waits on a FIFO or a device.
  virtual std::optional<std::string> readFile(const std::string& path) = 0;
  // Whether an existing path names what readFile reads, asked without
  // opening it: nothing when it does, else "<path>: not a regular file" or
  // "<path>: larger than 16 MiB".
  virtual DiskError checkReadable(const std::string& path) = 0;
  // Whether the path names an existing entry that is not a directory; a
  // failure while asking counts as "no".
  virtual bool isFile(const std::string& path) = 0;
  // Whether the path names an existing directory; a failure counts as "no".
  virtual bool isDirectory(const std::string& path) = 0;
  virtual DirectoryListing listDirectory(const std::string& path) = 0;
};

// The platform's file system. Writes go to a temporary file in the target's
// directory, which is flushed and then renamed over the target, so a failed
// write never leaves a truncated file. A temporary's short name carries the
// writer's process id; each write first removes those that a process which
// no longer runs left behind.
class RealDiskInterface : public DiskInterface {
 public:
  DiskError makeDirectories(const std::string& path) override;
  DiskError writeFile(const std::string& path, const std::string& text) override;
  DiskError copyFile(const std::string& from, const std::string& to) override;
  std::optional<std::string> readFile(const std::string& path) override;
  DiskError checkReadable(const std::string& path) override;
  bool isFile(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  DirectoryListing listDirectory(const std::string& path) override;
};

// A file system held in memory, for tests. Paths are absolute, separated by
// "/"; the root directory always exists. Failures carry texts shaped like the
// real disk's.
class InMemoryDiskInterface : public DiskInterface {
 public:
  DiskError makeDirectories(const std::string& path) override;
  DiskError writeFile(const std::string& path, const std::string& text) override;
  DiskError copyFile(const std::string& from, const std::string& to) override;
  std::optional<std::string> readFile(const std::string& path) override;
  DiskError checkReadable(const std::string& path) override;
  bool isFile(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  DirectoryListing listDirectory(const std::string& path) override;

  // Test set-up: a read-only file refuses writes; a directory can be made
  // to fail its listing; a special file stands for a FIFO, a device or a
  // socket.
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

}  // namespace Config
