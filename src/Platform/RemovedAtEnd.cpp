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

// A run's directories are shallow: GHC's own below the run's, and its files.
constexpr int kMaxDepth = 8;
// Removing while reading a directory may skip an entry; it is read again.
constexpr int kMaxPasses = 4;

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

bool removeEntry(int dir, const char* name, int depth);

// Removes what the open directory holds; true when a pass removed something.
bool emptyOnce(int dir, int depth) {
  alignas(dirent64) char buffer[2048];
  bool removed = false;
  ::lseek(dir, 0, SEEK_SET);
  for (;;) {
    const ssize_t got = ::getdents64(dir, buffer, sizeof buffer);
    if (got <= 0) return removed;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (!isDotOrDotDot(entry->d_name) && removeEntry(dir, entry->d_name, depth)) {
        removed = true;
      }
    }
  }
}

void emptyDirectory(int dir, int depth) {
  for (int pass = 0; pass < kMaxPasses && emptyOnce(dir, depth); ++pass) {
  }
}

// Removes the entry `name` of `dir`, a directory with what it holds.
bool removeEntry(int dir, const char* name, int depth) {
  if (::unlinkat(dir, name, 0) == 0) return true;
  if (errno != EISDIR || depth == 0) return false;
  const int sub = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (sub < 0) return false;
  emptyDirectory(sub, depth - 1);
  ::close(sub);
  return ::unlinkat(dir, name, AT_REMOVEDIR) == 0;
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
  const int dir = ::openat(AT_FDCWD, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  emptyDirectory(dir, kMaxDepth);
  ::close(dir);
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
