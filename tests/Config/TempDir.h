#pragma once

// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Config {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-config-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // Restore write access so that read-only entries can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // A character device for tests that must never write to one: as root, a
  // node of the system's device `systemPath` made in this directory, so a
  // fault under test replaces the copy, never the system's own device.
  std::string device(const std::string& name, const std::string& systemPath) const {
    struct stat st {};
    if (::geteuid() != 0 || ::stat(systemPath.c_str(), &st) != 0) return systemPath;
    const std::string node = path_ + "/" + name;
    if (::mknod(node.c_str(), S_IFCHR | 0666, st.st_rdev) != 0) return systemPath;
    return node;
  }

 private:
  std::string path_;
};

}  // namespace Config
