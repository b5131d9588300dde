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
  if (!made()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Platform
