#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "Platform/Pipe.h"
#include "Platform/ProgramEnd.h"

namespace Platform {
namespace {

// Runs `child` in a forked process; its exit status, or -signal when a signal ended it.
int inChild(const std::function<int()>& child) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// What the end actions wrote, to a pipe the test reads.
int gRecord = -1;
void recordA() { [[maybe_unused]] ssize_t n = ::write(gRecord, "a", 1); }
void recordB() { [[maybe_unused]] ssize_t n = ::write(gRecord, "b", 1); }

std::string endActionsOf(const std::function<void()>& end) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would dump one
    ::close(ends[0]);
    gRecord = ends[1];
    atProgramEnd(recordA);
    atProgramEnd(recordB);
    atProgramEnd(recordA);  // once is enough
    end();
    ::_exit(3);
  }
  ::close(ends[1]);
  std::string written;
  char c;
  while (::read(ends[0], &c, 1) == 1) written += c;
  ::close(ends[0]);
  ::waitpid(pid, nullptr, 0);
  return written;
}

TEST(ProgramEnd, ActionsRunInOrderOnEveryEnding) {
  EXPECT_EQ(endActionsOf([] { std::exit(0); }), "ab");
  EXPECT_EQ(endActionsOf([] { std::terminate(); }), "ab");
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    EXPECT_EQ(endActionsOf([signal] { ::raise(signal); }), "ab") << signal;
  }
}

TEST(ProgramEnd, TheSignalStillEndsTheProgramAndAnIgnoredOneStaysIgnored) {
  EXPECT_EQ(inChild([] {
              atProgramEnd(recordA);
              ::raise(SIGTERM);
              return 0;
            }),
            -SIGTERM);
  EXPECT_EQ(inChild([] {
              ::signal(SIGHUP, SIG_IGN);
              atProgramEnd(recordA);
              ::raise(SIGHUP);
              return 7;
            }),
            7);
}

TEST(ProgramEnd, APipeNeverTakesAStandardDescriptor) {
  EXPECT_EQ(inChild([] {
              for (int fd = 0; fd <= 2; ++fd) ::close(fd);
              int ends[2];
              if (!openPipe(ends, O_CLOEXEC)) return 1;
              if (ends[0] <= 2 || ends[1] <= 2) return 2;
              if ((::fcntl(ends[0], F_GETFD) & FD_CLOEXEC) == 0) return 3;
              return ::write(ends[1], "x", 1) == 1 ? 0 : 4;
            }),
            0);
}

}  // namespace
}  // namespace Platform
