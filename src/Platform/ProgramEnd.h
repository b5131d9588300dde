#pragma once

// What has to happen however the program ends: by a normal return or exit(),
// by a failure nothing catches (std::terminate), or by an ending signal, one
// of the asynchronous signals whose default action ends the process (SIGHUP,
// SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
// SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO, SIGPWR, SIGSTKFLT and the real-time
// signals), after which the signal ends the program as it would have without
// us. One set of handlers serves everyone; the synchronous faults (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are left as they are.
//
// The end's work runs once at a time: the ending signals are held back while
// it runs. It is bounded: while it runs, a tick (SIGALRM) interrupts every
// system call that blocks (a write to a terminal that takes nothing more, a
// wait for a child), and the work stops waiting once endOverdue() says so. An
// ending signal thus ends the program within a second, whatever it was doing.
// Outside the end's work no tick comes, so a SIGALRM ends the program.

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
// nothing). The first call installs the handlers, each only over the default
// action: a signal that was ignored stays ignored, and a handler someone else
// installed stays in place.
void atProgramEnd(EndAction action, EndStage stage);

// Ends the program as the ending signal `signal` would, whatever its
// disposition: the end's work, then the signal's default action.
[[noreturn]] void endProgramAsBy(int signal);

// Whether the end's work has taken so long that it must stop waiting for
// anything; false before the end. Async-signal-safe.
bool endOverdue();

// The monotonic clock in nanoseconds. Async-signal-safe.
long long monotonicNanoseconds();

// The set of the given signals.
sigset_t signalSet(std::span<const int> signals);

// The thread's signal mask changed for a lifetime and put back as it was at
// its end. Async-signal-safe.
class SignalMaskChanged {
 public:
  SignalMaskChanged(const SignalMaskChanged&) = delete;
  SignalMaskChanged& operator=(const SignalMaskChanged&) = delete;

 protected:
  // `how` as for pthread_sigmask: SIG_BLOCK or SIG_UNBLOCK.
  SignalMaskChanged(int how, const sigset_t& signals);
  ~SignalMaskChanged();

 private:
  sigset_t previous_{};
};

// Holds back the given signals for its lifetime; one that arrives meanwhile
// is delivered when the hold ends.
class SignalsHeld : private SignalMaskChanged {
 public:
  explicit SignalsHeld(const sigset_t& signals) : SignalMaskChanged(SIG_BLOCK, signals) {}
};

// The counterpart of a hold: lets the given signals through for its lifetime,
// whether or not they were held back before.
class SignalsLetThrough : private SignalMaskChanged {
 public:
  explicit SignalsLetThrough(const sigset_t& signals) : SignalMaskChanged(SIG_UNBLOCK, signals) {}
};

// Holds back the ending signals.
class EndingSignalsHeld : public SignalsHeld {
 public:
  EndingSignalsHeld();
};

}  // namespace Platform
