#pragma once

// The file-system steps of the program, behind one small interface: the
// real disk for the program, an in-memory double for the tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Empty on success, else the platform's description of the failure
// ("<path>: <operation>: <reason>").
using DiskError = std::optional<std::string>;

// The names in a directory (without "." and ".."), in the order the
// platform listed them, or the description of why listing failed.
struct DirectoryListing {
  std::vector<std::string> names;
  DiskError error;
};

// The largest file that readFile reads, far above any configuration.
inline constexpr std::uint64_t kMaxReadableFileBytes = 16u << 20;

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
  // kMaxReadableFileBytes, or nothing; never waits on a FIFO or a device.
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
  // Whether nothing lies at the path, not even a dangling link: asking
  // (links not followed) fails with ENOENT or ENOTDIR. Any other failure
  // counts as "no".
  virtual bool isAbsent(const std::string& path) = 0;
  virtual DirectoryListing listDirectory(const std::string& path) = 0;
};

}  // namespace Platform
