#include "Terminal/ConsoleGuard.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace Terminal::ConsoleGuard {

namespace {

// What the handlers need; written before the guard is armed and only read
// afterwards.
struct EmergencyRestore {
  std::atomic<bool> active{false};
  char bytes[512] = {};
  std::size_t length = 0;
  termios savedModes{};
  bool haveModes = false;
};

EmergencyRestore gRestore;
struct sigaction gOldInterrupt;
struct sigaction gOldTerminate;
struct sigaction gOldWindowChange;
std::terminate_handler gOldTerminateHandler = nullptr;

// The write end of the resize pipe; -1 while no guard is installed.
std::atomic<int> gResizeWrite{-1};

// Only async-signal-safe calls: write the reset sequences, put the saved modes back.
void restoreInEmergency() {
  if (!gRestore.active.exchange(false)) return;
  writeToTerminal(gRestore.bytes, gRestore.length);
  if (gRestore.haveModes) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gRestore.savedModes);
}

void onTerminatingSignal(int signal) {
  restoreInEmergency();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);
}

void onWindowChange(int) {
  int savedErrno = errno;
  int fd = gResizeWrite.load();
  if (fd >= 0) {
    [[maybe_unused]] ssize_t ignored = ::write(fd, "w", 1);
  }
  errno = savedErrno;
}

void onTerminate() {
  restoreInEmergency();
  if (gOldTerminateHandler != nullptr) gOldTerminateHandler();
  std::abort();
}

void handle(int signal, void (*handler)(int), int flags, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, old);
}

}  // namespace

void writeToTerminal(const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, bytes, length);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void install(int resizeWrite) {
  gRestore.haveModes = ::tcgetattr(STDIN_FILENO, &gRestore.savedModes) == 0;
  gResizeWrite.store(resizeWrite);
  handle(SIGINT, onTerminatingSignal, 0, &gOldInterrupt);
  handle(SIGTERM, onTerminatingSignal, 0, &gOldTerminate);
  // Installed before the terminal is set up, the handler keeps the curses
  // library's own out, so that every resize reaches the input wait.
  handle(SIGWINCH, onWindowChange, SA_RESTART, &gOldWindowChange);
  gOldTerminateHandler = std::set_terminate(onTerminate);
  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    std::atexit(restoreInEmergency);
    atExitRegistered = true;
  }
}

void arm(const std::string& resetBytes) {
  gRestore.length = std::min(resetBytes.size(), sizeof gRestore.bytes);
  std::memcpy(gRestore.bytes, resetBytes.data(), gRestore.length);
  gRestore.active.store(true);
}

bool disarm() { return gRestore.active.exchange(false); }

bool armed() { return gRestore.active.load(); }

void remove() {
  ::sigaction(SIGINT, &gOldInterrupt, nullptr);
  ::sigaction(SIGTERM, &gOldTerminate, nullptr);
  ::sigaction(SIGWINCH, &gOldWindowChange, nullptr);
  std::set_terminate(gOldTerminateHandler);
  gResizeWrite.store(-1);
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace Terminal::ConsoleGuard
