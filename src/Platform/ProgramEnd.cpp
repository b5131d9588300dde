#include "Platform/ProgramEnd.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "Platform/ProgramStop.h"

namespace Platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr EndStage kStages[] = {EndStage::EndChildren, EndStage::RemoveFiles,
                                EndStage::GiveBackTerminal};

// The end's work may wait this long in all, which leaves an ending signal
// room to end the program within a second.
constexpr long long kEndBudgetNanoseconds = 500'000'000;
// How often a system call that blocks in the end's work is interrupted.
constexpr long kTickNanoseconds = 50'000'000;

// A few users at most: the console, the child processes, the files to remove.
constexpr int kMaxActions = 8;
struct Registered {
  std::atomic<EndAction> action{nullptr};
  std::atomic<EndStage> stage{EndStage::EndChildren};
};
Registered gActions[kMaxActions];
std::atomic<int> gActionCount{0};
std::terminate_handler gOldTerminateHandler = nullptr;

// When the end's work began, on the monotonic clock; 0 before.
std::atomic<long long> gEndStarted{0};

// The timer behind the ticks, made with the handlers: making one is not
// async-signal-safe, arming it is. A forked child has none.
timer_t gTick{};
bool gTickMade = false;
pid_t gTickOwner = 0;

// Does nothing but cut short the system call it interrupts.
void onTick(int) {}

// For its lifetime, interrupts a system call that blocks in the end's work
// every tick.
class EndTicks {
 public:
  EndTicks() {
    long long notYet = 0;
    gEndStarted.compare_exchange_strong(notYet, monotonicNanoseconds());
    if (!gTickMade || ::getpid() != gTickOwner) return;
    struct sigaction tick {};
    tick.sa_handler = onTick;  // no SA_RESTART: the interrupted call fails with EINTR
    sigemptyset(&tick.sa_mask);
    ::sigaction(SIGALRM, &tick, &previousAction_);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarm, &previousMask_);
    const itimerspec every{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
    armed_ = ::timer_settime(gTick, 0, &every, nullptr) == 0;
  }
  ~EndTicks() {
    if (!armed_) return;
    const itimerspec off{};
    ::timer_settime(gTick, 0, &off, nullptr);
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    ::sigaction(SIGALRM, &previousAction_, nullptr);
  }
  EndTicks(const EndTicks&) = delete;
  EndTicks& operator=(const EndTicks&) = delete;

 private:
  bool armed_ = false;
  struct sigaction previousAction_ {};
  sigset_t previousMask_{};
};

void runEndActions() {
  EndTicks ticks;
  const int count = gActionCount.load();
  for (EndStage stage : kStages) {
    for (int i = 0; i < count; ++i) {
      if (gActions[i].stage.load() != stage) continue;
      if (EndAction action = gActions[i].action.load()) action();
    }
  }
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
  sigevent tick{};
  tick.sigev_notify = SIGEV_SIGNAL;
  tick.sigev_signo = SIGALRM;
  gTickMade = ::timer_create(CLOCK_MONOTONIC, &tick, &gTick) == 0;
  gTickOwner = ::getpid();

  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  // The end's work runs once at a time, and no stop comes in between.
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    ::sigaction(signal, nullptr, &old);
    if (old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
  gOldTerminateHandler = std::set_terminate(onTerminate);
  std::atexit(runEndActions);
}

sigset_t setOf(std::span<const int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : signals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void atProgramEnd(EndAction action, EndStage stage) {
  EndingSignalsHeld held;
  const int count = gActionCount.load();
  for (int i = 0; i < count; ++i) {
    if (gActions[i].action.load() == action) return;
  }
  if (count == 0) installHandlers();
  if (count == kMaxActions) std::abort();  // a fault of this program, found in its tests
  gActions[count].stage.store(stage);
  gActions[count].action.store(action);
  gActionCount.store(count + 1);
}

long long monotonicNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool endOverdue() {
  const long long started = gEndStarted.load();
  return started != 0 && monotonicNanoseconds() - started > kEndBudgetNanoseconds;
}

SignalsHeld::SignalsHeld(std::span<const int> signals) {
  const sigset_t held = setOf(signals);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

EndingSignalsHeld::EndingSignalsHeld() : SignalsHeld(kEndingSignals) {}

}  // namespace Platform
