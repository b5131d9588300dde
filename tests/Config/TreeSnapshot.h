#pragma once

// Every entry below a directory with its content's hash, in order: equal
// snapshots mean nothing below it was written, added or removed.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Config/ContentHash.h"
#include "Platform/RealDiskInterface.h"

namespace ConfigTest {

inline std::vector<std::string> treeSnapshot(const std::string& dir) {
  std::vector<std::string> files;
  Platform::RealDiskInterface disk;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::optional<std::string> content =
        entry.is_regular_file() ? disk.readFile(entry.path()) : std::nullopt;
    files.push_back(entry.path().lexically_relative(dir).string() + " " +
                    (content ? Config::hashText(Config::contentHash(*content)) : "-"));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ConfigTest
