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

// The name under which keepFile kept a file, or why it kept none.
struct KeptFile {
  std::string path;  // empty on failure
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
  // regular file", the path being the one the links lead to. The new content
  // is a new file put in the old one's place, never written into the old
  // one, so another name of the old file keeps its content.
  virtual DiskError writeFile(const std::string& path, const std::string& text) = 0;
  // Gives the regular file that `path` leads to (links followed) one more
  // name: the first free one of `name`, `name`.1, `name`.2, …, free meaning
  // that nothing stands there, not even a dangling link. Nothing is ever
  // replaced. The name is a hard link to the file, whose bytes are not
  // copied; only where the file system refuses the link (another device, or
  // no hard links) is it a copy. Anything but a regular file fails with
  // "<path>: not a regular file".
  virtual KeptFile keepFile(const std::string& path, const std::string& name) = 0;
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
