#include "Platform/TemporaryDirectory.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Platform/Leftovers.h"

namespace Platform {

namespace {

std::string usualTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// The length of the part mkdtemp makes unique.
constexpr std::size_t kUniqueLength = 6;

// Removes the effective user's directories "<prefix><owner tag>XXXXXX" in
// `parent` whose run no longer goes on: one killed before it could remove
// its own.
void removeAbandoned(const std::string& parent, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const auto owned = madeHere(std::string_view(name).substr(prefix.size()));
    if (owned && owned->rest.size() == kUniqueLength &&
        abandoned(entry.path(), S_IFDIR, owned->pid)) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const std::string parent = usualTemporaryDirectory();
  removeAbandoned(parent, prefix);
  std::string pattern = parent + "/" + prefix + ownerTag() + std::string(kUniqueLength, 'X');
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

}  // namespace Platform
