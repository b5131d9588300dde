/*
 * Makes a uniquely named directory on construction and removes it with its contents on
 * destruction; a failure to make it is kept as text in error_.
 */
#include "Config/TemporaryDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Config {

namespace {

std::string usualTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const std::string parent = usualTemporaryDirectory();
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
  } else {
    error_ = parent + ": createTemporaryDirectory: " + std::system_category().message(errno);
  }
}

TemporaryDirectory::~TemporaryDirectory() {
  if (!made()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Config
