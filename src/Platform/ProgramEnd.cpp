#include "Platform/ProgramEnd.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

namespace Platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A few users at most: the console and the child processes.
constexpr int kMaxActions = 8;
std::atomic<EndAction> gActions[kMaxActions];
std::atomic<int> gActionCount{0};
std::terminate_handler gOldTerminateHandler = nullptr;

void runEndActions() {
  const int count = gActionCount.load();
  for (int i = 0; i < count; ++i) {
    if (EndAction action = gActions[i].load()) action();
  }
}

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Ends the program the way the signal would have: the default action, taken
// as soon as this handler returns.
void onEndingSignal(int signal) {
  runEndActions();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);
}

void onTerminate() {
  runEndActions();
  if (gOldTerminateHandler != nullptr) gOldTerminateHandler();
  std::abort();
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  action.sa_mask = endingSignalSet();  // the end's work runs once at a time
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    ::sigaction(signal, nullptr, &old);
    if (old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
  gOldTerminateHandler = std::set_terminate(onTerminate);
  std::atexit(runEndActions);
}

}  // namespace

void atProgramEnd(EndAction action) {
  EndingSignalsHeld held;
  const int count = gActionCount.load();
  for (int i = 0; i < count; ++i) {
    if (gActions[i].load() == action) return;
  }
  if (count == 0) installHandlers();
  if (count == kMaxActions) std::abort();  // a fault of this program, found in its tests
  gActions[count].store(action);
  gActionCount.store(count + 1);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held = endingSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace Platform
