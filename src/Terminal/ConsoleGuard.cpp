#include "Terminal/ConsoleGuard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "Platform/ProgramEnd.h"

namespace Terminal::ConsoleGuard {

namespace {

// The modes of one standard descriptor before the console opened.
struct SavedModes {
  bool terminal = false;
  termios modes{};
};

// What the end needs; written before the guard is armed and only read
// afterwards.
struct EmergencyRestore {
  std::atomic<bool> active{false};
  char bytes[512] = {};
  std::size_t length = 0;
  SavedModes saved[3];  // standard input, output and error
};

EmergencyRestore gRestore;
struct sigaction gOldWindowChange;

// The write end of the resize pipe; -1 while no guard is installed.
std::atomic<int> gResizeWrite{-1};

// Waits for the output to drain before the modes change, unless the end
// is overdue: a terminal that takes no output gets its modes back at once.
void setModesAtEnd(int fd, const termios& modes) {
  while (::tcsetattr(fd, TCSAFLUSH, &modes) != 0 && errno == EINTR) {
    if (Platform::endOverdue()) {
      ::tcsetattr(fd, TCSANOW, &modes);
      return;
    }
  }
}

bool modesChanged(int fd) {
  const SavedModes& saved = gRestore.saved[fd];
  termios now{};
  return saved.terminal && ::tcgetattr(fd, &now) == 0 && !sameModes(now, saved.modes);
}

// The console changes the modes of the terminal it draws on, which need not
// be standard input; whichever descriptor changed gets its own modes back.
void restoreChangedModes() {
  for (int fd = 0; fd < 3; ++fd) {
    if (modesChanged(fd)) setModesAtEnd(fd, gRestore.saved[fd].modes);
  }
}

// Writes all of `bytes` to `fd`; 0, or the error that stopped it (EINTR once
// the end is overdue).
int writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(fd, bytes, length);
    if (written == 0) return EIO;
    if (written < 0) {
      if (errno == EINTR && !Platform::endOverdue()) continue;
      return errno;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The reset sequences go to standard output, or, when it fails (a pipe whose
// reader ended), to the terminal whose modes the console changed.
void writeResetBytes() {
  const int failed = writeAll(STDOUT_FILENO, gRestore.bytes, gRestore.length);
  if (failed == 0 || failed == EINTR) return;
  for (int fd : {STDERR_FILENO, STDIN_FILENO}) {
    if (modesChanged(fd)) {
      writeAll(fd, gRestore.bytes, gRestore.length);
      return;
    }
  }
}

// Only async-signal-safe calls: write the reset sequences, put the modes back.
void restoreInEmergency() {
  if (!gRestore.active.exchange(false)) return;
  writeResetBytes();
  restoreChangedModes();
}

void onWindowChange(int) {
  int savedErrno = errno;
  int fd = gResizeWrite.load();
  if (fd >= 0) {
    [[maybe_unused]] ssize_t ignored = ::write(fd, "w", 1);
  }
  errno = savedErrno;
}

}  // namespace

void sendToTerminal(const char* bytes, std::size_t length) {
  if (writeAll(STDOUT_FILENO, bytes, length) == EPIPE) Platform::endProgramAsBy(SIGPIPE);
}

void install(int resizeWrite) {
  for (int fd = 0; fd < 3; ++fd) {
    gRestore.saved[fd].terminal = ::tcgetattr(fd, &gRestore.saved[fd].modes) == 0;
  }
  gResizeWrite.store(resizeWrite);
  // Installed before the terminal is set up, the handler keeps the curses
  // library's own out, so that every resize reaches the input wait.
  struct sigaction action {};
  action.sa_handler = onWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, &gOldWindowChange);
  Platform::atProgramEnd(restoreInEmergency, Platform::EndStage::GiveBackTerminal);
}

void arm(const std::string& resetBytes) {
  Platform::EndingSignalsHeld held;  // the end sees the bytes before or after, whole
  gRestore.length = std::min(resetBytes.size(), sizeof gRestore.bytes);
  std::memcpy(gRestore.bytes, resetBytes.data(), gRestore.length);
  gRestore.active.store(true);
}

bool disarm() { return gRestore.active.exchange(false); }

bool armed() { return gRestore.active.load(); }

void remove() {
  ::sigaction(SIGWINCH, &gOldWindowChange, nullptr);
  gResizeWrite.store(-1);
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

}  // namespace Terminal::ConsoleGuard
