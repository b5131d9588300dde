#pragma once

// A fresh directory under the system's temporary directory for one test,
// removed with everything in it when the test ends, read-only entries too.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Platform/TemporaryDirectory.h"

namespace Platform {

class TempDir {
 public:
  TempDir() : dir_("qf-test-") {
    if (!dir_.made()) throw std::runtime_error(dir_.error());
  }
  ~TempDir() {
    std::error_code ignored;
    // Restore write access so that read-only entries can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path(), ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      ::chmod(it->path().c_str(), 0700);
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return dir_.path(); }

  // A character device for tests that must never write to one: as root, a
  // node of the system's device `systemPath` made in this directory, so a
  // fault under test replaces the copy, never the system's own device.
  std::string device(const std::string& name, const std::string& systemPath) const {
    struct stat st {};
    if (::geteuid() != 0 || ::stat(systemPath.c_str(), &st) != 0) return systemPath;
    const std::string node = path() + "/" + name;
    if (::mknod(node.c_str(), S_IFCHR | 0666, st.st_rdev) != 0) return systemPath;
    return node;
  }

 private:
  TemporaryDirectory dir_;
};

}  // namespace Platform
