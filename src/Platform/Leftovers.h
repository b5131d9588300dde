#pragma once

// Files and directories that a run of this program may leave behind when it
// is killed carry an owner tag in their names: "<mark>-<pid>-", where the
// mark is eight hex digits hashed from the host's name and the identity of
// the pid namespace. A process id means something only on the host and in
// the namespace that gave it out (a home shared by two containers or hosts,
// a shared TMPDIR), so a leftover is removed only when its mark is this
// place's, it belongs to the effective user and its process is gone.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Whether `text` is one or more decimal digits, as a process id or a
// counter in a leftover's name is.
bool isDecimal(std::string_view text);

// This host's and pid namespace's mark, learnt afresh on every call; nothing
// when the namespace cannot be told.
std::optional<std::string> placeMark();

// "<mark>-<pid>-" for this process. Without a mark of its own the mark is
// a filler that no cleaner takes for its own.
std::string ownerTag();

struct OwnedName {
  pid_t pid;
  std::string_view rest;  // what follows the owner tag
};

// The process and the rest of "<mark>-<pid>-<rest>" when the mark is this
// place's; nothing for any other text, or when this place has no mark.
std::optional<OwnedName> madeHere(std::string_view text);

// Whether the entry at `path` (not followed, if a link) is of `type`
// (S_IFREG, S_IFDIR, ...), belongs to the effective user, and `pid` no
// longer runs: what a cleaner asks before it removes a leftover.
bool abandoned(const std::string& path, mode_t type, pid_t pid);

// How a kind of leftover is named: "<prefix><owner tag><rest><suffix>", an
// entry of `type` whose rest passes `restFits`.
struct LeftoverNames {
  std::string_view prefix;
  std::string_view suffix;
  mode_t type;
  bool (*restFits)(std::string_view rest);
};

// Removes from `dir` each leftover named so that is abandoned (a directory
// with everything in it); a directory that cannot be listed is left alone.
void removeLeftovers(const std::string& dir, const LeftoverNames& names);

}  // namespace Platform
