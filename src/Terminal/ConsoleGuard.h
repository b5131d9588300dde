#pragma once

#include <csignal>
#include <cstddef>
#include <string>

// Used by the console backend only.
namespace Terminal::ConsoleGuard {

// Writes all of `bytes` to the terminal directly; safe in a signal handler.
void writeToTerminal(const char* bytes, std::size_t length);

// Remembers the terminal's modes and installs handlers that give the terminal
// back at exit, on an uncaught error (std::terminate) and on SIGINT and
// SIGTERM, after which the signal ends the program as usual. Every SIGWINCH
// writes a byte to `resizeWrite`, so that a wait for input can watch for
// resizes. The handlers do nothing until the guard is armed.
void install(int resizeWrite);

// From now on the handlers write `resetBytes` and put the remembered modes back.
void arm(const std::string& resetBytes);

// True when the guard was armed; afterwards the handlers do nothing.
bool disarm();
bool armed();

// Puts back the handlers that were in place before install().
void remove();

// Holds back SIGINT and SIGTERM while the terminal changes hands; one that
// arrives meanwhile is delivered when the hold ends, to whichever handler is
// then in place.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace Terminal::ConsoleGuard
