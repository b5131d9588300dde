/*
 * Duplicates a descriptor numbered 0, 1 or 2 to the first free number from 3 up, and builds pipes
 * from ends treated so.
 */
#include "Platform/Pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

int moveAboveStandard(int fd, bool closeOnExec) {
  if (fd > STDERR_FILENO) return fd;
  int moved = ::fcntl(fd, closeOnExec ? F_DUPFD_CLOEXEC : F_DUPFD, STDERR_FILENO + 1);
  // close() may overwrite errno, and the caller needs fcntl's.
  int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

bool openPipe(int fds[2], int flags) {
  int ends[2];
  if (::pipe2(ends, flags) != 0) return false;
  const bool closeOnExec = (flags & O_CLOEXEC) != 0;
  ends[0] = moveAboveStandard(ends[0], closeOnExec);
  ends[1] = moveAboveStandard(ends[1], closeOnExec);
  // A failed move has already closed its original, so only a surviving end is closed.
  if (ends[0] < 0 || ends[1] < 0) {
    for (int fd : ends) {
      if (fd >= 0) ::close(fd);
    }
    return false;
  }
  fds[0] = ends[0];
  fds[1] = ends[1];
  return true;
}

}  // namespace Platform
