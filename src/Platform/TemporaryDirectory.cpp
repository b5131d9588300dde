#include "Platform/TemporaryDirectory.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "Platform/DiskPaths.h"
#include "Platform/Leftovers.h"
#include "Platform/ProgramEnd.h"

namespace Platform {

namespace {

constexpr const char* kFallbackParent = "/tmp";

std::optional<std::string> workingDirectory() {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error || !here.is_absolute()) return std::nullopt;
  return here.string();
}

std::string parentFromEnvironment() {
  return temporaryParent(std::getenv("TMPDIR"), workingDirectory());
}

// The parent settled at the program's start; empty until then.
std::string& settledParent() {
  static std::string parent;
  return parent;
}

// Where to try making a directory, in order.
std::vector<std::string> candidateParents() {
  const std::string chosen = settledParent().empty() ? parentFromEnvironment() : settledParent();
  if (chosen == kFallbackParent) return {chosen};
  return {chosen, kFallbackParent};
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

std::string temporaryParent(const char* tmpdir, const std::optional<std::string>& startDirectory) {
  if (tmpdir == nullptr || *tmpdir == '\0') return kFallbackParent;
  if (*tmpdir == '/') return tmpdir;
  if (!startDirectory) return kFallbackParent;
  return joinPath(*startDirectory, tmpdir);
}

void settleTemporaryParent() { settledParent() = parentFromEnvironment(); }

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  for (const std::string& parent : candidateParents()) {
    if (makeUnder(parent, prefix)) return;
  }
}

bool TemporaryDirectory::makeUnder(const std::string& parent, const std::string& prefix) {
  removeAbandoned(parent, prefix);
  std::string pattern = parent + "/" + prefix + ownerTag() + std::string(kUniqueLength, 'X');
  EndingSignalsHeld held;  // on record from the moment it exists
  if (::mkdtemp(pattern.data()) == nullptr) {
    error_ = parent + ": createTemporaryDirectory: " + std::system_category().message(errno);
    return false;
  }
  path_ = pattern;
  error_.clear();
  removedAtEnd_.record(path_);
  return true;
}

TemporaryDirectory::~TemporaryDirectory() {
  if (made()) removeWithoutLibrary(path_.c_str());
}

}  // namespace Platform
