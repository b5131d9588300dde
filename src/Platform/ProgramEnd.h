#pragma once

// What has to happen however the program ends: by a normal return or exit(),
// by a failure nothing catches (std::terminate), or by one of the ending
// signals SIGINT, SIGTERM, SIGHUP and SIGQUIT, after which the signal ends the
// program as it would have without us. One set of handlers serves everyone.

#include <signal.h>

namespace Platform {

// Work done at the program's end. It must be async-signal-safe and harmless
// when run twice.
using EndAction = void (*)();

// Adds `action` to the work done at the end, in the order added (adding it
// again changes nothing). The first call installs the handlers; a signal
// that was ignored then stays ignored.
void atProgramEnd(EndAction action);

// Holds back the ending signals for its lifetime; one that arrives meanwhile
// is delivered when the hold ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace Platform
