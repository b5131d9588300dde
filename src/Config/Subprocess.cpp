/*
 * Runs a program with its output captured and a time limit over the whole run. run opens two
 * pipes, spawns the child through SpawnSetup and closes its own write ends; collectOutput then
 * reads until both streams end, and awaitExit polls for the exit. One deadline covers both waits,
 * and when either gives up, killAndReap ends the child's process group and the result is TimedOut.
 * A failure to start is reported in startError instead.
 */
#include "Config/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace Config {

namespace {

using Clock = std::chrono::steady_clock;

std::string errorText(int error) { return std::system_category().message(error); }

// The pointers borrow from the items, which must outlive the array and stay unchanged. The null at
// the end is how posix_spawn finds the array's length.
std::vector<char*> cStrings(const std::vector<std::string>& items) {
  std::vector<char*> out;
  out.reserve(items.size() + 1);
  for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
  out.push_back(nullptr);
  return out;
}

// A pipe whose ends close at exec; the child gets duplicates of the write end.
struct Pipe {
  int read = -1;
  int write = -1;
  bool open() {
    int fds[2];
    // pipe2 sets close-on-exec in the same step, so a process spawned by another thread at that
    // moment cannot keep an end open past its exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    // The -1 makes a second close do nothing and tells collectOutput that the stream has ended.
    fd = -1;
  }
  ~Pipe() {
    closeEnd(read);
    closeEnd(write);
  }
};

// The spawn settings: /dev/null as standard input, the two pipes as
// standard output and error and no other descriptor, a process group of its
// own, default signals.
class SpawnSetup {
 public:
  // The file actions run in the order they are added: the pipes must be duplicated onto 1 and 2
  // before everything from 3 up is closed.
  SpawnSetup(const Pipe& out, const Pipe& err) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, out.write, 1);
    ::posix_spawn_file_actions_adddup2(&actions_, err.write, 2);
    // Descriptors the program opened without close-on-exec stay with it.
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    ::posix_spawnattr_init(&attr_);
    ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                           POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&attr_, 0);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attr_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal the parent ignores would stay ignored across exec, so these are put back to their
    // default action.
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
    ::posix_spawnattr_setsigdefault(&attr_, &defaults);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

int millisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A passed deadline gives 0, since poll would take a negative timeout as waiting without end.
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Appends what is ready on fd; closes it at end of file or on a failure.
void drain(int& fd, std::string& into) {
  char buffer[65536];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  // The descriptor stays open after an interrupted read, and the next poll reports it again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    Pipe::closeEnd(fd);
    return;
  }
  // Output past the limit is still read but dropped, so that the child does not block on a full
  // pipe. With 10 bytes of room and 100 read, 10 are kept.
  std::size_t room = Subprocess::kOutputLimit - std::min(into.size(), Subprocess::kOutputLimit);
  into.append(buffer, std::min(room, static_cast<std::size_t>(n)));
}

// Reads both streams until both end; false when the deadline passed first.
bool collectOutput(int& outFd, int& errFd, SubprocessResult& result, Clock::time_point deadline) {
  while (outFd >= 0 || errFd >= 0) {
    // poll skips a negative descriptor and reports no events for it, so a stream that has ended
    // can keep its place.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int ready = ::poll(fds, 2, millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) return false;
    // Any event counts, not just POLLIN: a hangup without data must reach drain too, which reads
    // the end of file and closes the descriptor.
    if (fds[0].revents != 0) drain(outFd, result.out);
    if (fds[1].revents != 0) drain(errFd, result.err);
  }
  return true;
}

// Waits for the child to end by itself; false when the deadline passed first.
bool awaitExit(pid_t pid, int& status, Clock::time_point deadline) {
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    // The child is checked before the clock, so one that has ended by the deadline still counts as
    // finished.
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The negative pid names the process group, which SpawnSetup gave the child's own pid, so its
// descendants in that group die too. Waiting afterwards keeps the child from staying a zombie.
void killAndReap(pid_t pid, int& status) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

Subprocess::Subprocess(std::vector<std::string> argv, std::vector<std::string> environment)
    : argv_(std::move(argv)), environment_(std::move(environment)) {}

SubprocessResult Subprocess::run(std::chrono::milliseconds timeLimit) const {
  SubprocessResult result;
  if (argv_.empty() || argv_[0].empty()) {
    result.startError = "no program to run";
    return result;
  }
  Pipe out, err;
  if (!out.open() || !err.open()) {
    result.startError = argv_[0] + ": pipe: " + errorText(errno);
    return result;
  }
  const auto deadline = Clock::now() + timeLimit;
  pid_t pid = 0;
  {
    SpawnSetup setup(out, err);
    std::vector<char*> args = cStrings(argv_);
    std::vector<char*> env = cStrings(environment_);
    // posix_spawn returns the error number rather than setting errno, and takes the program as a
    // path without searching PATH.
    int failed = ::posix_spawn(&pid, argv_[0].c_str(), setup.actions(), setup.attr(), args.data(),
                               env.data());
    if (failed != 0) {
      result.startError = argv_[0] + ": " + errorText(failed);
      return result;
    }
  }
  // While the parent held a write end, the streams would never reach their end and the run would
  // last until the deadline.
  Pipe::closeEnd(out.write);
  Pipe::closeEnd(err.write);

  int status = 0;
  // Output comes first because a child blocked on a full pipe cannot exit. A descendant that keeps
  // a stream open holds up the run even after the child has ended.
  bool finished = collectOutput(out.read, err.read, result, deadline) &&
                  awaitExit(pid, status, deadline);
  if (!finished) {
    killAndReap(pid, status);
    result.status = SubprocessStatus::TimedOut;
    return result;
  }
  if (WIFSIGNALED(status)) {
    result.status = SubprocessStatus::Signalled;
    result.signal = WTERMSIG(status);
  } else {
    result.status = SubprocessStatus::Exited;
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace Config
