#pragma once

// What a run makes and must not leave behind however it ends: the private
// directory of a child's run, the temporary file of a save. The program's
// end removes every path on record, a directory with everything in it,
// with system calls that are safe in a signal handler. Only the process
// that put a path on record removes it: a forked child leaves it alone.

#include <string>

namespace Platform {

class RemovedAtEnd {
 public:
  RemovedAtEnd() = default;
  ~RemovedAtEnd() { release(); }
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

  // Puts `path` on record in place of the one before; false (and nothing on
  // record) when the record is full or the path too long. A relative path
  // counts from the working directory at the end.
  bool record(const std::string& path);

  // Takes the path off record; the path itself stays as it is.
  void release();

 private:
  int slot_ = -1;
};

// Removes `path`, a directory with everything it holds however deep, using
// only async-signal-safe system calls, a fixed amount of memory and two
// descriptors; a symbolic link is removed, never followed. What cannot be
// removed stays in the directory, perhaps moved up under another name.
void removeWithoutLibrary(const char* path);

}  // namespace Platform
