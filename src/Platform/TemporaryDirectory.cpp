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

bool fitsUniquePart(std::string_view rest) { return rest.size() == kUniqueLength; }

// Removes the directories "<prefix><owner tag>XXXXXX" in `parent` whose run
// no longer goes on: one killed before it could remove its own.
void removeAbandoned(const std::string& parent, const std::string& prefix) {
  removeLeftovers(parent, LeftoverNames{prefix, "", S_IFDIR, fitsUniquePart});
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const std::string parent = usualTemporaryDirectory();
  removeAbandoned(parent, prefix);
  std::string pattern = parent + "/" + prefix + ownerTag() + std::string(kUniqueLength, 'X');
  EndingSignalsHeld held;  // on record from the moment it exists
  if (::mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
    removedAtEnd_.record(path_);
  } else {
    error_ = parent + ": createTemporaryDirectory: " + std::system_category().message(errno);
  }
}

TemporaryDirectory::~TemporaryDirectory() {
  if (made()) removeWithoutLibrary(path_.c_str());
}

}  // namespace Platform
