#pragma once

// A stop from the terminal (Ctrl-Z, or a background read or write: SIGTSTP,
// SIGTTIN, SIGTTOU) while work that a stop of the program does not reach is
// under way, such as a child in a process group of its own: that work is
// stopped with the program and continued with it, and the time the program
// stood stopped is counted, so that a time limit can leave it out.

#include <signal.h>

#include <chrono>

#include "Platform/ProgramEnd.h"

namespace Platform {

inline constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Work done around a stop; it must be async-signal-safe.
using StopAction = void (*)();

// For its lifetime, `stop` runs just before the program stops and `resume`
// just after it continues. The handler in place before (the curses
// library's own, which gives the terminal back across a stop) still runs
// in between; a stop signal that was ignored stays ignored. One at a time: a
// second one alive at once follows nothing. The console must not open while
// one is alive, as the curses library keeps out of a handler it finds.
class StopsFollowed {
 public:
  StopsFollowed(StopAction stop, StopAction resume);
  ~StopsFollowed();
  StopsFollowed(const StopsFollowed&) = delete;
  StopsFollowed& operator=(const StopsFollowed&) = delete;

 private:
  bool following_ = false;
};

// How long the program has stood stopped, in all, while its stops were
// followed.
std::chrono::nanoseconds timeStopped();

// Holds back the stop signals.
class StopSignalsHeld : public SignalsHeld {
 public:
  StopSignalsHeld();
};

}  // namespace Platform
