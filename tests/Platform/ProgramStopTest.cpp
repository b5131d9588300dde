// Stops from the terminal while the program follows them.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "Platform/ProgramStop.h"

namespace Platform {
namespace {

int gReport = -1;
bool gRaisedAnother = false;

// The stop work, which meets a second stop signal the first time it runs.
void stopMeetingAnotherStop() {
  [[maybe_unused]] ssize_t n = ::write(gReport, "s", 1);
  if (!gRaisedAnother) {
    gRaisedAnother = true;
    ::raise(SIGTTIN);
  }
}

void resumeQuietly() {}

// Waits for the child to stop or end; true when it stopped.
bool stoppedAgain(pid_t child) {
  int status = 0;
  return ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
}

// A stop signal that comes while a stop is handled waits for it: the program
// stops once, and continued, it goes on.
TEST(ProgramStop, AStopWhileAStopIsHandledWaitsForIt) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);  // a group that a stop signal stops, as a shell's job is
    ::close(report[0]);
    gReport = report[1];
    const StopsFollowed followed(stopMeetingAnotherStop, resumeQuietly);
    ::raise(SIGTSTP);
    ::_exit(0);
  }
  ::close(report[1]);
  ASSERT_TRUE(stoppedAgain(child));
  int stops = 1;
  for (; stops < 4; ++stops) {
    ::kill(child, SIGCONT);
    if (!stoppedAgain(child)) break;
  }
  EXPECT_EQ(stops, 1) << "the program stopped again after it was continued";
  if (stops == 4) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  std::string work;
  char c = 0;
  while (::read(report[0], &c, 1) == 1) work += c;
  ::close(report[0]);
  EXPECT_EQ(work, "s");
}

}  // namespace
}  // namespace Platform
