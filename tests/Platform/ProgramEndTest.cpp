#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "Platform/EndingSignalList.h"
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
void recordC() { [[maybe_unused]] ssize_t n = ::write(gRecord, "c", 1); }

std::string endActionsOf(const std::function<void()>& end) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    withoutCore();
    ::close(ends[0]);
    gRecord = ends[1];
    atProgramEnd(recordA, EndStage::RemoveFiles);
    atProgramEnd(recordC, EndStage::GiveBackTerminal);
    atProgramEnd(recordB, EndStage::RemoveFiles);
    atProgramEnd(recordA, EndStage::RemoveFiles);  // once is enough
    atProgramEnd(recordC, EndStage::EndChildren);  // in the stage first given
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

// Stage by stage, and within a stage in the order added.
TEST(ProgramEnd, ActionsRunInOrderOnEveryEnding) {
  EXPECT_EQ(endActionsOf([] { std::exit(0); }), "abc");
  EXPECT_EQ(endActionsOf([] { std::terminate(); }), "abc");
  for (int signal : everyEndingSignal()) {
    EXPECT_EQ(endActionsOf([signal] { ::raise(signal); }), "abc") << signal;
  }
  EXPECT_EQ(endActionsOf([] {
              ::signal(SIGPIPE, SIG_IGN);
              endProgramAsBy(SIGPIPE);
            }),
            "abc");
}

// Each ending signal, after the end's work, ends the program by itself; so
// does the end that stands for one, whatever that signal's disposition.
TEST(ProgramEnd, TheSignalStillEndsTheProgram) {
  for (int signal : everyEndingSignal()) {
    EXPECT_EQ(inChild([signal] {
                withoutCore();
                atProgramEnd(recordA, EndStage::RemoveFiles);
                ::raise(signal);
                return 0;
              }),
              -signal);
  }
  EXPECT_EQ(inChild([] {
              ::signal(SIGPIPE, SIG_IGN);
              atProgramEnd(recordA, EndStage::RemoveFiles);
              endProgramAsBy(SIGPIPE);
              return 0;
            }),
            -SIGPIPE);
}

void exitSeven(int) { ::_exit(7); }

// The handlers go only where a signal has its default action: an ignored one
// stays ignored, another handler stays in place, and the faults are left as
// they are, whatever handles them (a sanitizer does some).
TEST(ProgramEnd, OnlySignalsWithTheirDefaultActionAreHandled) {
  using Disposition = void (*)(int);
  for (auto [signal, before] : {std::pair<int, Disposition>{SIGHUP, SIG_IGN},
                                std::pair<int, Disposition>{SIGTERM, exitSeven}}) {
    EXPECT_EQ(inChild([signal, before] {
                ::signal(signal, before);
                atProgramEnd(recordA, EndStage::RemoveFiles);
                ::raise(signal);
                return 7;
              }),
              7)
        << signal;
  }
  EXPECT_EQ(inChild([] {
              std::vector<struct sigaction> before;
              for (int fault : everyFault()) ::sigaction(fault, nullptr, &before.emplace_back());
              atProgramEnd(recordA, EndStage::RemoveFiles);
              for (std::size_t i = 0; i < before.size(); ++i) {
                struct sigaction now {};
                ::sigaction(everyFault()[i], nullptr, &now);
                if (now.sa_handler != before[i].sa_handler) return 1;
              }
              return 0;
            }),
            0);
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
