#include "Platform/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "Platform/Pipe.h"
#include "Platform/ProgramEnd.h"
#include "Platform/ProgramStop.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock less the time the program stood stopped: a child's time
// limit counts only time in which it could run.
Clock::time_point runningNow() {
  return Clock::now() - std::chrono::duration_cast<Clock::duration>(Platform::timeStopped());
}

std::string errorText(int error) { return std::system_category().message(error); }

std::vector<char*> cStrings(const std::vector<std::string>& items) {
  std::vector<char*> out;
  out.reserve(items.size() + 1);
  for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
  out.push_back(nullptr);
  return out;
}

// A pipe whose ends close at exec and are never the standard descriptors;
// the child gets duplicates of the write ends.
struct Pipe {
  int read = -1;
  int write = -1;
  bool open() {
    int fds[2];
    if (!Platform::openPipe(fds, O_CLOEXEC)) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~Pipe() {
    closeEnd(read);
    closeEnd(write);
  }
};

// The child's working directory, opened before the fork so that a missing
// one is told as such; -1 for the program's own.
struct WorkingDirectory {
  int fd = -1;
  explicit WorkingDirectory(const std::string& path) {
    if (!path.empty()) fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~WorkingDirectory() { Pipe::closeEnd(fd); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
};

// The process group of the running child, which the program's end kills; 0
// when none runs (the program runs one child at a time). It is on record
// before an ending signal can arrive after the start, and off record before
// the child is reaped, so that it never names another group.
std::atomic<pid_t> gRunningGroup{0};

// Reaps the killed child and waits until nothing of its group runs, so that
// nothing writes into its directory any more; gives up when the end is overdue.
void awaitGroupGone(pid_t group) {
  const timespec pause{0, 2'000'000};
  while (::waitpid(group, nullptr, 0) < 0 && errno == EINTR && !Platform::endOverdue()) {
  }
  while (::kill(-group, 0) == 0 && !Platform::endOverdue()) ::nanosleep(&pause, nullptr);
}

void endRunningGroup() {
  pid_t group = gRunningGroup.exchange(0);
  if (group > 0) {
    ::kill(-group, SIGKILL);
    ::kill(group, SIGKILL);
    awaitGroupGone(group);
  }
}

// A child's group stops and continues with the program.
void stopRunningGroup() {
  if (pid_t group = gRunningGroup.load(); group > 0) ::kill(-group, SIGSTOP);
}

void continueRunningGroup() {
  if (pid_t group = gRunningGroup.load(); group > 0) ::kill(-group, SIGCONT);
}

// Everything the child needs, prepared before the fork: from the fork to the
// exec the child makes only async-signal-safe calls.
struct ChildPlan {
  std::vector<char*> argv;
  std::vector<char*> environment;
  pid_t parent = 0;
  int outWrite = -1;
  int errWrite = -1;
  int startReport = -1;  // tells the parent why the program could not be started
  int workingDirectory = -1;  // an open directory to run in; -1: the program's own
  rlim_t processorSeconds = RLIM_INFINITY;  // the most processor time it may take
};

// Tells the parent why the program could not be started.
[[noreturn]] void failStart(int report) {
  int error = errno;
  [[maybe_unused]] ssize_t ignored = ::write(report, &error, sizeof error);
  ::_exit(127);
}

// The descriptor the report goes to once the standard three are in place.
constexpr int kReportInChild = 3;

// In the child: its working directory, a process group of its own, killed
// when the program dies however it dies, default signals, no core file, a
// processor limit, /dev/null as standard input, the pipes as standard output
// and error and no other descriptor; then the program.
[[noreturn]] void becomeChild(const ChildPlan& plan) {
  if (plan.workingDirectory >= 0 && ::fchdir(plan.workingDirectory) != 0) {
    failStart(plan.startReport);
  }
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != plan.parent) ::_exit(127);  // the program died before that
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  const rlimit processor{plan.processorSeconds, plan.processorSeconds + 1};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::setrlimit(RLIMIT_CPU, &processor);
  int input = ::open("/dev/null", O_RDONLY);
  if (input < 0 || ::dup2(input, STDIN_FILENO) < 0) failStart(plan.startReport);
  // The pipes lie above the standard descriptors: no duplicate overwrites one.
  if (::dup2(plan.outWrite, STDOUT_FILENO) < 0 || ::dup2(plan.errWrite, STDERR_FILENO) < 0) {
    failStart(plan.startReport);
  }
  if (plan.startReport != kReportInChild &&
      ::dup3(plan.startReport, kReportInChild, O_CLOEXEC) < 0) {
    failStart(plan.startReport);
  }
  ::closefrom(kReportInChild + 1);
  ::execve(plan.argv[0], plan.argv.data(), plan.environment.data());
  failStart(kReportInChild);
}

// The errno the child reported, 0 when the program was started.
int startFailure(int reportRead) {
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(reportRead, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// The child from its start to its reaping. One still running when this ends
// (a failure on the way) is killed with its group first. Its group stops
// and continues with the program.
class RunningChild {
 public:
  RunningChild() { Platform::atProgramEnd(endRunningGroup, Platform::EndStage::EndChildren); }
  ~RunningChild() {
    if (pid_ > 0) killAndReap();
  }
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

  // 0, or the errno of a failed fork.
  int start(const ChildPlan& plan) {
    // Until the child's group is on record.
    Platform::EndingSignalsHeld endingHeld;
    Platform::StopSignalsHeld stopsHeld;
    pid_t pid = ::fork();
    if (pid == 0) becomeChild(plan);
    if (pid < 0) return errno;
    ::setpgid(pid, pid);  // as the child does, so the group exists whichever runs first
    pid_ = pid;
    gRunningGroup.store(pid);
    return 0;
  }

  // Waits for the child to end by itself and reaps it; false when the
  // deadline passed first.
  bool awaitExit(Clock::time_point deadline) {
    for (;;) {
      siginfo_t info{};
      int waited = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
      if ((waited == 0 && info.si_pid == pid_) || (waited < 0 && errno != EINTR)) break;
      if (runningNow() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reap();
    return true;
  }

  // The child itself too, should it have left its group.
  void killAndReap() {
    ::kill(pid_, SIGKILL);
    reap();
  }

  int status() const { return status_; }

 private:
  // Ends what is left of the child's group, takes it off record and reaps the
  // child: the unreaped child keeps the group's id from being reused until then.
  void reap() {
    ::kill(-pid_, SIGKILL);
    pid_t recorded = pid_;
    gRunningGroup.compare_exchange_strong(recorded, 0);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  Platform::StopsFollowed stops_{stopRunningGroup, continueRunningGroup};
  pid_t pid_ = -1;
  int status_ = 0;
};

int millisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - runningNow());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Appends what is ready on fd; closes it at end of file or on a failure.
void drain(int& fd, std::string& into) {
  char buffer[65536];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    Pipe::closeEnd(fd);
    return;
  }
  std::size_t room = Subprocess::kOutputLimit - std::min(into.size(), Subprocess::kOutputLimit);
  into.append(buffer, std::min(room, static_cast<std::size_t>(n)));
}

// Reads both streams until both end; false when the deadline passed first.
bool collectOutput(int& outFd, int& errFd, SubprocessResult& result, Clock::time_point deadline) {
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int ready = ::poll(fds, 2, millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) return false;
    if (fds[0].revents != 0) drain(outFd, result.out);
    if (fds[1].revents != 0) drain(errFd, result.err);
  }
  return true;
}

}  // namespace

Subprocess::Subprocess(std::vector<std::string> argv, std::vector<std::string> environment,
                       std::string workingDirectory)
    : argv_(std::move(argv)),
      environment_(std::move(environment)),
      workingDirectory_(std::move(workingDirectory)) {}

std::chrono::seconds processorLimitFor(std::chrono::milliseconds timeLimit) {
  return std::max(std::chrono::ceil<std::chrono::seconds>(timeLimit), std::chrono::seconds(1));
}

SubprocessResult Subprocess::run(std::chrono::milliseconds timeLimit) const {
  SubprocessResult result;
  if (argv_.empty() || argv_[0].empty()) {
    result.startError = "no program to run";
    return result;
  }
  Pipe out, err, report;
  if (!out.open() || !err.open() || !report.open()) {
    result.startError = argv_[0] + ": pipe: " + errorText(errno);
    return result;
  }
  const WorkingDirectory directory(workingDirectory_);
  if (!workingDirectory_.empty() && directory.fd < 0) {
    result.startError = workingDirectory_ + ": " + errorText(errno);
    return result;
  }
  const auto deadline = runningNow() + timeLimit;
  RunningChild child;
  const ChildPlan plan{cStrings(argv_),
                       cStrings(environment_),
                       ::getpid(),
                       out.write,
                       err.write,
                       report.write,
                       directory.fd,
                       static_cast<rlim_t>(processorLimitFor(timeLimit).count())};
  if (int failed = child.start(plan); failed != 0) {
    result.startError = argv_[0] + ": " + errorText(failed);
    return result;
  }
  Pipe::closeEnd(out.write);
  Pipe::closeEnd(err.write);
  Pipe::closeEnd(report.write);
  if (int failed = startFailure(report.read); failed != 0) {
    child.killAndReap();
    result.startError = argv_[0] + ": " + errorText(failed);
    return result;
  }

  if (!collectOutput(out.read, err.read, result, deadline) || !child.awaitExit(deadline)) {
    child.killAndReap();
    result.status = SubprocessStatus::TimedOut;
    return result;
  }
  const int status = child.status();
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    result.status = SubprocessStatus::OutOfProcessorTime;
  } else if (WIFSIGNALED(status)) {
    result.status = SubprocessStatus::Signalled;
    result.signal = WTERMSIG(status);
  } else {
    result.status = SubprocessStatus::Exited;
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace Platform
