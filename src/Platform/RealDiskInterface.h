#pragma once

#include "Platform/DiskInterface.h"

namespace Platform {

// The platform's file system. Writes go to a temporary file in the target's
// directory, which is flushed and then renamed over the target, so a failed
// write never leaves a truncated file, and another hard link to the old file
// keeps the old content: that is how a file is kept. A write through a chain
// of symbolic links, dangling ones too, replaces the file at its end and
// keeps the links. A temporary's short name carries the writer's owner tag
// (Leftovers.h); each write first removes those in its directory that a
// killed writer left behind.
class RealDiskInterface : public DiskInterface {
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
};

}  // namespace Platform
