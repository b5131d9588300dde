#pragma once

// Files and directories that a run of this program names with its process
// id, so that one left behind by a run that was killed can be told apart
// from one still in use.

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace Platform {

struct OwnedName {
  pid_t pid;
  std::string_view rest;  // what follows "<pid>-"
};

// The process id at the start of "<pid>-<rest>", or nothing.
std::optional<OwnedName> splitProcessId(std::string_view text);

// Whether a process with this id may still run (one we may not signal does).
bool processRuns(pid_t pid);

}  // namespace Platform
