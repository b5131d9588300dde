/*
 * Runs real programs through Subprocess and checks what reaches the child, what comes back, and
 * what is left afterwards. Most tests run a short command with a time limit and compare the
 * status, the exit code and the two output texts. The last test needs one more process: it forks a
 * program that runs a child, ends that program in several ways, and looks in the process table for
 * survivors.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Platform/RunningProcesses.h"
#include "Platform/Subprocess.h"
#include "Platform/TempDir.h"

using Platform::Subprocess;
using Platform::SubprocessResult;
using Platform::SubprocessStatus;
using namespace std::chrono_literals;

namespace {

// The child gets PATH and no other variable from here. The default limit turns a script that hangs
// into a timed-out result.
SubprocessResult runShell(const std::string& script, std::chrono::milliseconds limit = 10s) {
  return Subprocess({"/bin/sh", "-c", script}, {"PATH=/usr/bin:/bin"}).run(limit);
}

}  // namespace

TEST(Subprocess, ArgumentsArriveAsTheyStand) {
  // printf repeats its format for each remaining argument, so every argument shows in its own
  // brackets. No shell is involved that could expand $HOME or split at the semicolon, and the
  // final [] shows that an empty argument survives.
  SubprocessResult r =
      Subprocess({"/usr/bin/printf", "[%s]\n", "a b", "$HOME;rm x", "'q\"", ""}, {}).run(10s);
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "[a b]\n[$HOME;rm x]\n['q\"]\n[]\n");
  EXPECT_EQ(r.err, "");
}

TEST(Subprocess, ChildInheritsNoOtherDescriptor) {
  int leaked = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
  // A number below 3 would be a standard descriptor, which the child has anyway, and the test
  // would prove nothing.
  ASSERT_GE(leaked, 3);
  SubprocessResult r = runShell("ls /proc/self/fd");
  ::close(leaked);
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  // 0 to 2, and the descriptor ls opens to read the listing.
  EXPECT_EQ(r.out, "0\n1\n2\n3\n");
}

TEST(Subprocess, OutputAndErrorAreSeparate) {
  SubprocessResult r = runShell("echo out1; echo err1 >&2; echo out2; exit 3");
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "out1\nout2\n");
  EXPECT_EQ(r.err, "err1\n");
}

TEST(Subprocess, StandardInputIsEmpty) {
  // Without operands cat copies its input until the end, so it exits within the limit only if its
  // input ends.
  SubprocessResult r = Subprocess({"/bin/cat"}, {}).run(10s);
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  EXPECT_EQ(r.out, "");
}

TEST(Subprocess, ChildSeesExactlyTheGivenEnvironment) {
  SubprocessResult r = Subprocess({"/usr/bin/env"}, {"LANG=C.UTF-8", "A=b c"}).run(10s);
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  EXPECT_EQ(r.out, "LANG=C.UTF-8\nA=b c\n");
}

TEST(Subprocess, LargeOutputOnBothStreamsIsReadWhole) {
  // Both streams well beyond a pipe's buffer: reading one must not block the other.
  SubprocessResult r = runShell(
      "i=0; while [ $i -lt 20000 ]; do echo xxxxxxxxxxxxxxxxxxxx; echo yyyy >&2; i=$((i+1)); done");
  ASSERT_EQ(r.status, SubprocessStatus::Exited);
  // Each line is 20 characters and a newline, so 21 * 20000 = 420000 bytes here and 5 * 20000 =
  // 100000 on the error stream, both above Linux's usual pipe capacity of 65536.
  EXPECT_EQ(r.out.size(), 21u * 20000u);
  EXPECT_EQ(r.err.size(), 5u * 20000u);
}

TEST(Subprocess, MissingProgramFailsToStart) {
  SubprocessResult r = Subprocess({"/nonexistent/ghc"}, {}).run(10s);
  EXPECT_EQ(r.status, SubprocessStatus::FailedToStart);
  EXPECT_EQ(r.startError, "/nonexistent/ghc: No such file or directory");
  // An empty argument list names no program, and must be reported as a failed start too.
  EXPECT_EQ(Subprocess({}, {}).run(10s).status, SubprocessStatus::FailedToStart);
}

TEST(Subprocess, ChildOutlivingItsLimitIsKilled) {
  // With exec the sleep takes the shell's place, so the process that outlives the limit is the
  // direct child.
  SubprocessResult r = runShell("echo started; exec sleep 60", 300ms);
  EXPECT_EQ(r.status, SubprocessStatus::TimedOut);
}

TEST(Subprocess, ChildThatClosesItsStreamsStillHasTheLimit) {
  // The redirection closes the child's ends of both pipes at once, so the end of output must not
  // be taken for the end of the child.
  SubprocessResult r = runShell("exec >/dev/null 2>&1; sleep 60", 300ms);
  EXPECT_EQ(r.status, SubprocessStatus::TimedOut);
}

TEST(Subprocess, LeavesNoDescriptorOrChildBehind) {
  auto openDescriptors = [] {
    // The iterator has a descriptor of its own open while it counts; it is in both counts, so the
    // comparison still holds.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();
  // A normal end, a timeout and a failed start are each tried, as any of them could leave
  // something behind.
  EXPECT_EQ(runShell("echo done").status, SubprocessStatus::Exited);
  EXPECT_EQ(runShell("exec sleep 60", 300ms).status, SubprocessStatus::TimedOut);
  EXPECT_EQ(Subprocess({"/nonexistent/ghc"}, {}).run(10s).status, SubprocessStatus::FailedToStart);
  EXPECT_EQ(openDescriptors(), before);
  // Cleared so that the ECHILD checked below can only come from this waitpid, which fails that way
  // when no child is left.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // every child was reaped
  EXPECT_EQ(errno, ECHILD);
}

TEST(Subprocess, DeathBySignalIsReported) {
  SubprocessResult r = runShell("kill -9 $$");
  ASSERT_EQ(r.status, SubprocessStatus::Signalled);
  EXPECT_EQ(r.signal, 9);
}

namespace {

// How the program ends while its child runs.
enum class Ending { Signal, Exit, Failure, Kill };

// `signal` is raised only for Ending::Signal; in the other cases it just appears in the trace.
struct EndingCase {
  Ending ending;
  int signal;
};

// A run whose child, a shell, starts a second process in its group and
// waits; once both are up, the program ends as `how` says, from another
// thread while the run waits. Gives the shell's pid and the other's.
std::pair<pid_t, pid_t> endWhileAChildRuns(const EndingCase& how, const std::string& dir) {
  const std::string pids = dir + "/pids";
  pid_t program = ::fork();
  if (program == 0) {
    // SIGQUIT and std::terminate would by default dump a core file.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The main thread is blocked in the run, so another thread has to end the program.
    std::thread ender([&] {
      while (!std::filesystem::exists(pids)) std::this_thread::sleep_for(10ms);
      // raise sends the signal to this thread, not to the one waiting in the run. For Ending::Kill
      // none of these lines applies and the thread simply finishes.
      if (how.ending == Ending::Signal) ::raise(how.signal);
      if (how.ending == Ending::Exit) std::exit(0);
      if (how.ending == Ending::Failure) std::terminate();
    });
    // The pids are written under another name and then renamed, so a reader that sees the file
    // finds both numbers in it. `wait` keeps the shell alive beside its sleep.
    runShell("sleep 60 & echo $$ $! > " + pids + ".new && mv " + pids + ".new " + pids + "; wait",
             60s);
    ::_exit(1);  // the run ended first
  }
  while (!std::filesystem::exists(pids)) std::this_thread::sleep_for(10ms);
  // The kill comes from the test process, after the pids are known to be written.
  if (how.ending == Ending::Kill) ::kill(program, SIGKILL);
  int status = 0;
  ::waitpid(program, &status, 0);
  // If the file cannot be read, the shell's pid is 0 and the caller's ASSERT_GT stops the test.
  std::ifstream in(pids);
  pid_t shell = 0;
  pid_t other = 0;
  in >> shell >> other;
  return {shell, other};
}

bool endsSoon(const std::function<bool()>& ended) {
  // At most 3000 pauses of 10 ms, about 30 seconds, but it returns as soon as the condition holds.
  for (int i = 0; i < 3000 && !ended(); ++i) std::this_thread::sleep_for(10ms);
  return ended();
}

}  // namespace

// However the program ends, the child's whole process group ends first. A
// SIGKILL cannot be caught: the child itself is tied to the program's life.
TEST(Subprocess, AChildNeverOutlivesTheProgram) {
  const EndingCase cases[] = {{Ending::Signal, SIGINT}, {Ending::Signal, SIGTERM},
                              {Ending::Signal, SIGHUP}, {Ending::Signal, SIGQUIT},
                              {Ending::Exit, 0},        {Ending::Failure, 0},
                              {Ending::Kill, SIGKILL}};
  for (const EndingCase& how : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "ending " << static_cast<int>(how.ending) << ", signal " << how.signal);
    Platform::TempDir dir;
    auto [shell, other] = endWhileAChildRuns(how, dir.path());
    ASSERT_GT(shell, 0);
    // The init-capture copies the pid, as C++17 does not let a lambda capture a structured binding
    // by its plain name.
    EXPECT_TRUE(endsSoon([shell = shell] { return !Platform::running(shell); }));
    // A killed program can do no work at its end, so only the shell is expected to go; the test
    // ends the sleep itself so that it does not linger.
    if (how.ending == Ending::Kill) {
      ::kill(other, SIGKILL);
    } else {
      // The shell's pid serves as the group's number, which relies on the child leading its own
      // group.
      EXPECT_TRUE(endsSoon([shell = shell] { return Platform::runningInGroup(shell).empty(); }));
    }
  }
}
