#pragma once

// The signals that end the program, for the tests of what they leave: the
// asynchronous ones whose default action ends a process.

#include <sys/resource.h>

#include <csignal>
#include <vector>

namespace Platform {

inline std::vector<int> everyEndingSignal() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1,
                              SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                              SIGXFSZ, SIGPIPE, SIGIO,     SIGPWR,  SIGSTKFLT};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

// The synchronous faults, which stay as they are.
inline std::vector<int> everyFault() {
  return {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
}

// A process that SIGQUIT ends would dump a core; this one dumps none.
inline void withoutCore() {
  rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
}

}  // namespace Platform
