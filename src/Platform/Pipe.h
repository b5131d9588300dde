#pragma once

// Descriptors kept clear of standard input, output and error, even when one
// of those is closed and the platform would hand its number out again.

namespace Platform {

// Moves `fd` above the standard descriptors, closing it at exec when
// `closeOnExec`; the original is closed. -1 (with errno set) on a failure.
int moveAboveStandard(int fd, bool closeOnExec);

// pipe2() whose ends are never standard input, output or error; false (with
// errno set) on a failure.
bool openPipe(int fds[2], int flags);

}  // namespace Platform
