#include "Platform/TemporaryDirectory.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Platform/Leftovers.h"
#include "Platform/ProgramEnd.h"

namespace Platform {

namespace {

std::string usualTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// The length of the part mkdtemp makes unique.
constexpr std::size_t kUniqueLength = 6;

// Removes this user's directories "<prefix><pid>-XXXXXX" in `parent` whose
// run no longer goes on: one killed before it could remove its own.
void removeAbandoned(const std::string& parent, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const auto owned = splitProcessId(std::string_view(name).substr(prefix.size()));
    if (!owned || owned->rest.size() != kUniqueLength || processRuns(owned->pid)) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid()) {
      continue;
    }
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const std::string parent = usualTemporaryDirectory();
  removeAbandoned(parent, prefix);
  std::string pattern =
      parent + "/" + prefix + std::to_string(::getpid()) + "-" + std::string(kUniqueLength, 'X');
  EndingSignalsHeld held;  // on record from the moment it exists
  if (::mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
    removedAtEnd_.record(path_);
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
