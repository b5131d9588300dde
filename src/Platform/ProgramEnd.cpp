#include "Platform/ProgramEnd.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>

#include "Platform/ProgramStop.h"

namespace Platform {

namespace {

// The ending signals with numbers of their own; the real-time ones join them.
constexpr int kNamedEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1,
                                       SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                       SIGXFSZ, SIGPIPE, SIGIO,     SIGPWR,  SIGSTKFLT};
// The signal behind the ticks of the end's work.
constexpr int kTickSignal = SIGALRM;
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

const sigset_t& endingSignals() {
  static const sigset_t signals = [] {
    sigset_t all = signalSet(kNamedEndingSignals);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&all, signal);
    return all;
  }();
  return signals;
}

// What the end's work holds back wherever it runs: it runs once at a time,
// and no stop comes in between.
const sigset_t& endWorkMask() {
  static const sigset_t mask = [] {
    sigset_t signals = endingSignals();
    for (int signal : kStopSignals) sigaddset(&signals, signal);
    return signals;
  }();
  return mask;
}

// Does nothing but cut short the system call it interrupts.
void onTick(int) {}

// For its lifetime, every SIGALRM is a tick, whatever handled it before.
class TickHandler {
 public:
  TickHandler() {
    struct sigaction tick {};
    tick.sa_handler = onTick;  // no SA_RESTART: the interrupted call fails with EINTR
    sigemptyset(&tick.sa_mask);
    ::sigaction(kTickSignal, &tick, &previous_);
  }
  ~TickHandler() { ::sigaction(kTickSignal, &previous_, nullptr); }
  TickHandler(const TickHandler&) = delete;
  TickHandler& operator=(const TickHandler&) = delete;

 private:
  struct sigaction previous_ {};
};

// For its lifetime, interrupts a system call that blocks in the end's work
// every tick. The ticks come through while the ending signals are held back.
class EndTicks {
 public:
  EndTicks() {
    long long notYet = 0;
    gEndStarted.compare_exchange_strong(notYet, monotonicNanoseconds());
    if (!gTickMade || ::getpid() != gTickOwner) return;
    const itimerspec every{{0, kTickNanoseconds}, {0, kTickNanoseconds}};
    armed_ = ::timer_settime(gTick, 0, &every, nullptr) == 0;
  }
  ~EndTicks() {
    const itimerspec off{};
    if (armed_) ::timer_settime(gTick, 0, &off, nullptr);
  }
  EndTicks(const EndTicks&) = delete;
  EndTicks& operator=(const EndTicks&) = delete;

 private:
  TickHandler handler_;
  SignalsLetThrough ticksThrough_{signalSet({&kTickSignal, 1})};
  bool armed_ = false;
};

// The end's work; the caller holds back what endWorkMask() names.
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

// The end's work outside a handler, whose mask would hold back the same.
void runEndActionsHeld() {
  SignalsHeld held(endWorkMask());
  runEndActions();
}

// Takes the signal's default action at once, whatever else waits.
void takeDefaultAction(int signal) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);
  SignalsLetThrough through(signalSet({&signal, 1}));
}

// Ends the program the way the signal would have.
void onEndingSignal(int signal) {
  runEndActions();
  takeDefaultAction(signal);
}

void onTerminate() {
  runEndActionsHeld();
  if (gOldTerminateHandler != nullptr) gOldTerminateHandler();
  std::abort();
}

// Whether the signal has its default action: no one ignores or handles it.
bool takenByDefault(int signal) {
  struct sigaction now {};
  return ::sigaction(signal, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
         now.sa_handler == SIG_DFL;
}

void installHandlers() {
  sigevent tick{};
  tick.sigev_notify = SIGEV_SIGNAL;
  tick.sigev_signo = kTickSignal;
  gTickMade = ::timer_create(CLOCK_MONOTONIC, &tick, &gTick) == 0;
  gTickOwner = ::getpid();

  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  action.sa_mask = endWorkMask();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&endingSignals(), signal) == 1 && takenByDefault(signal)) {
      ::sigaction(signal, &action, nullptr);
    }
  }
  gOldTerminateHandler = std::set_terminate(onTerminate);
  std::atexit(runEndActionsHeld);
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

void endProgramAsBy(int signal) {
  SignalsHeld held(endWorkMask());
  runEndActions();
  takeDefaultAction(signal);
  ::_exit(128 + signal);  // not reached: the default action ends the program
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

sigset_t signalSet(std::span<const int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : signals) sigaddset(&set, signal);
  return set;
}

SignalMaskChanged::SignalMaskChanged(int how, const sigset_t& signals) {
  ::pthread_sigmask(how, &signals, &previous_);
}

SignalMaskChanged::~SignalMaskChanged() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

EndingSignalsHeld::EndingSignalsHeld() : SignalsHeld(endingSignals()) {}

}  // namespace Platform
