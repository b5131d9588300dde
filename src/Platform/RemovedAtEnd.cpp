#include "Platform/RemovedAtEnd.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "Platform/ProgramEnd.h"

namespace Platform {

namespace {

enum SlotState : int { kFree, kWriting, kRecorded };

// Room for the paths of one run (its directory and a save's temporary) and
// of a test's directories.
constexpr int kSlots = 16;
struct Slot {
  std::atomic<int> state{kFree};
  pid_t owner = 0;
  char path[PATH_MAX] = {};
};
Slot gSlots[kSlots];

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls `visit` with the name of each entry of the open directory but "."
// and "..", from its start; true when a visit returned true. A directory
// changed meanwhile may show an entry twice or not at all.
template <typename Visit>
bool visitEntries(int dir, Visit visit) {
  alignas(dirent64) char buffer[2048];
  bool changed = false;
  if (::lseek(dir, 0, SEEK_SET) < 0) return false;
  for (;;) {
    const ssize_t got = ::getdents64(dir, buffer, sizeof buffer);
    if (got <= 0) return changed;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (!isDotOrDotDot(entry->d_name) && visit(entry->d_name)) changed = true;
    }
  }
}

// A tree is removed without recursion, in a fixed amount of memory and with
// two descriptors, however deep it goes: what a directory in the top one
// holds is moved up into the top one, so every entry comes within reach.
struct Flattening {
  int top;
  unsigned long lifted = 0;  // numbers the names of entries moved up
};

// ".quillfen-lifted-<n>", written without the library.
void liftedName(unsigned long n, char (&name)[48]) {
  static constexpr char kStem[] = ".quillfen-lifted-";
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  std::memcpy(name, kStem, sizeof kStem - 1);
  char* at = name + sizeof kStem - 1;
  while (count > 0) *at++ = digits[--count];
  *at = '\0';
}

// Moves the directory `name` of `dir` up into the top directory under a name
// of its own; a name that is taken by a directory is passed over.
bool liftIntoTop(Flattening& flat, int dir, const char* name) {
  char fresh[48];
  for (int attempt = 0; attempt < 4; ++attempt) {
    liftedName(flat.lifted++, fresh);
    if (::renameat(dir, name, flat.top, fresh) == 0) return true;
    if (errno != EEXIST && errno != ENOTEMPTY && errno != ENOTDIR) return false;
  }
  return false;
}

// Removes the entry `name` of the open directory `dir`, a directory too when
// it is empty; a directory that holds something is moved up into the top one.
bool removeOrLift(Flattening& flat, int dir, const char* name) {
  if (::unlinkat(dir, name, 0) == 0) return true;
  if (errno != EISDIR) return false;
  if (::unlinkat(dir, name, AT_REMOVEDIR) == 0) return true;
  return (errno == ENOTEMPTY || errno == EEXIST) && liftIntoTop(flat, dir, name);
}

// Removes the entry `name` of the top directory; what a directory there
// holds is removed or moved up, and the directory removed once empty. True
// when anything changed: each change removes an entry or brings one nearer
// the top, so passes that change something come to an end.
bool removeFromTop(Flattening& flat, const char* name) {
  if (::unlinkat(flat.top, name, 0) == 0) return true;
  if (errno != EISDIR) return false;
  if (::unlinkat(flat.top, name, AT_REMOVEDIR) == 0) return true;
  const int dir = ::openat(flat.top, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  const bool changed =
      visitEntries(dir, [&flat, dir](const char* inner) { return removeOrLift(flat, dir, inner); });
  ::close(dir);
  return ::unlinkat(flat.top, name, AT_REMOVEDIR) == 0 || changed;
}

void removeRecorded() {
  const pid_t self = ::getpid();
  for (Slot& slot : gSlots) {
    if (slot.state.load() == kRecorded && slot.owner == self) removeWithoutLibrary(slot.path);
  }
}

}  // namespace

void removeWithoutLibrary(const char* path) {
  if (::unlinkat(AT_FDCWD, path, 0) == 0 || errno != EISDIR) return;
  Flattening flat{::openat(AT_FDCWD, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (flat.top < 0) return;
  while (visitEntries(flat.top, [&flat](const char* name) { return removeFromTop(flat, name); })) {
  }
  ::close(flat.top);
  ::unlinkat(AT_FDCWD, path, AT_REMOVEDIR);
}

bool RemovedAtEnd::record(const std::string& path) {
  release();
  if (path.empty() || path.size() >= PATH_MAX) return false;
  atProgramEnd(removeRecorded, EndStage::RemoveFiles);
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!gSlots[i].state.compare_exchange_strong(free, kWriting)) continue;
    std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
    gSlots[i].owner = ::getpid();
    gSlots[i].state.store(kRecorded);
    slot_ = i;
    return true;
  }
  return false;
}

void RemovedAtEnd::release() {
  if (slot_ < 0) return;
  gSlots[slot_].state.store(kFree);
  slot_ = -1;
}

}  // namespace Platform
