#pragma once

// What has to happen however the program ends: by a normal return or exit(),
// by a failure nothing catches (std::terminate), or by one of the ending
// signals SIGINT, SIGTERM, SIGHUP and SIGQUIT, after which the signal ends the
// program as it would have without us. One set of handlers serves everyone.
//
// The end's work is bounded: while it runs, a tick interrupts every system
// call that blocks (a write to a terminal that takes nothing more, a wait for
// a child), and the work stops waiting once endOverdue() says so. An ending
// signal thus ends the program within a second, whatever it was doing.

#include <signal.h>

#include <span>

namespace Platform {

// Work done at the program's end. It must be async-signal-safe and harmless
// when run twice.
using EndAction = void (*)();

// The end's work runs in stages, and each stage's actions in the order added:
// the children end first, then what they and the program wrote is removed,
// and the terminal is given back last.
enum class EndStage { EndChildren, RemoveFiles, GiveBackTerminal };

// Adds `action` to the work done at the end (adding it again changes
// nothing). The first call installs the handlers; a signal that was ignored
// then stays ignored.
void atProgramEnd(EndAction action, EndStage stage);

// Whether the end's work has taken so long that it must stop waiting for
// anything; false before the end. Async-signal-safe.
bool endOverdue();

// The monotonic clock in nanoseconds. Async-signal-safe.
long long monotonicNanoseconds();

// Holds back the given signals for its lifetime; one that arrives meanwhile
// is delivered when the hold ends.
class SignalsHeld {
 public:
  explicit SignalsHeld(std::span<const int> signals);
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Holds back the ending signals.
class EndingSignalsHeld : public SignalsHeld {
 public:
  EndingSignalsHeld();
};

}  // namespace Platform
