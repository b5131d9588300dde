/*
 * Puts a handler of its own in front of those it finds for the stop signals. On a signal, onStop
 * runs the stop action, lets the earlier handling stop the program, adds the time that took to a
 * running total and runs the resume action. The state is file-wide because a signal handler is
 * given no object to work on.
 */
#include "Platform/ProgramStop.h"

#include <atomic>
#include <cerrno>
#include <iterator>

namespace Platform {

namespace {

constexpr int kStopCount = static_cast<int>(std::size(kStopSignals));

// Written while no stop is followed, read by the handler.
struct sigaction gBefore[kStopCount];
bool gInstalled[kStopCount] = {};
std::atomic<StopAction> gStop{nullptr};
std::atomic<StopAction> gResume{nullptr};
std::atomic<bool> gFollowing{false};
std::atomic<long long> gStoppedNanoseconds{0};

int indexOf(int signal) {
  for (int i = 0; i < kStopCount; ++i) {
    if (kStopSignals[i] == signal) return i;
  }
  return 0;
}

// The default action, taken here: the program stops until it is continued.
void stopByDefault(int signal) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  struct sigaction ours {};
  ::sigaction(signal, &plain, &ours);
  {
    // The signal is held back while its handler runs, so without this the raised one would stay
    // pending and the program would run on.
    SignalsLetThrough through(signalSet({&signal, 1}));
    ::raise(signal);
  }
  // A stop that comes before our handler is back waits for it.
  ::sigaction(signal, &ours, nullptr);
}

void stopAsBefore(int signal, siginfo_t* info, void* context) {
  const struct sigaction& before = gBefore[indexOf(signal)];
  // The two handler fields may share storage; this flag tells which one is valid.
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  } else {
    stopByDefault(signal);
  }
}

void onStop(int signal, siginfo_t* info, void* context) {
  // The interrupted code may be about to read errno, which the calls below can change.
  const int savedErrno = errno;
  if (StopAction stop = gStop.load()) stop();
  // Taken after the stop action, and read again before the resume action, so neither counts as
  // stopped time.
  const long long stoppedAt = monotonicNanoseconds();
  stopAsBefore(signal, info, context);
  gStoppedNanoseconds.fetch_add(monotonicNanoseconds() - stoppedAt);
  if (StopAction resume = gResume.load()) resume();
  errno = savedErrno;
}

}  // namespace

StopsFollowed::StopsFollowed(StopAction stop, StopAction resume) {
  StopSignalsHeld held;
  // Claims the single place in one step; a loser keeps following_ false, so its destructor changes
  // nothing.
  if (gFollowing.exchange(true)) return;
  following_ = true;
  gStop.store(stop);
  gResume.store(resume);
  struct sigaction action {};
  action.sa_sigaction = onStop;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  action.sa_mask = signalSet(kStopSignals);  // one stop at a time
  for (int i = 0; i < kStopCount; ++i) {
    ::sigaction(kStopSignals[i], nullptr, &gBefore[i]);
    gInstalled[i] = gBefore[i].sa_handler != SIG_IGN;
    if (gInstalled[i]) ::sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopsFollowed::~StopsFollowed() {
  if (!following_) return;
  StopSignalsHeld held;
  for (int i = 0; i < kStopCount; ++i) {
    if (gInstalled[i]) ::sigaction(kStopSignals[i], &gBefore[i], nullptr);
    gInstalled[i] = false;
  }
  gStop.store(nullptr);
  gResume.store(nullptr);
  // Released last, so that no new follower overwrites the saved handlers while they are being put
  // back.
  gFollowing.store(false);
}

// The total is never reset, so a time limit needs the difference between two readings.
std::chrono::nanoseconds timeStopped() {
  return std::chrono::nanoseconds(gStoppedNanoseconds.load());
}

StopSignalsHeld::StopSignalsHeld() : SignalsHeld(signalSet(kStopSignals)) {}

}  // namespace Platform
