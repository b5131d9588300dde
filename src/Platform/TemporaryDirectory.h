#pragma once

// A directory of the program's own under the usual temporary directory
// (TMPDIR as the program started, else /tmp; see temporaryParent): made on
// construction, readable only by its owner, and removed with everything in
// it on destruction, or at the program's end when that comes first. Its name
// holds the run's owner tag (Leftovers.h), so that one left by a killed run
// goes with the next one made. Its path is always absolute.

#include <optional>
#include <string>

#include "Platform/RemovedAtEnd.h"

namespace Platform {

// The usual temporary directory for a TMPDIR of `tmpdir` (null when unset)
// in a program started in `startDirectory` (nothing when it cannot be
// told): TMPDIR itself when absolute, taken from the start directory when
// relative; /tmp when TMPDIR is unset or empty, or relative with no start
// directory to take it from.
std::string temporaryParent(const char* tmpdir, const std::optional<std::string>& startDirectory);

// Fixes the usual temporary directory for the rest of the run, from TMPDIR
// and the working directory as they are now: the program does this as it
// starts. Until then each directory takes them as they are when it is made.
void settleTemporaryParent();

class TemporaryDirectory {
 public:
  // The directory is named "<prefix><owner tag>XXXXXX" (see Leftovers.h),
  // and made under /tmp when it cannot be made under the usual directory.
  explicit TemporaryDirectory(const std::string& prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }  // empty unless made()
  const std::string& error() const { return error_; }  // why it was not made

 private:
  bool makeUnder(const std::string& parent, const std::string& prefix);

  std::string path_;
  std::string error_;
  RemovedAtEnd removedAtEnd_;  // off record once the destructor has removed it
};

}  // namespace Platform
