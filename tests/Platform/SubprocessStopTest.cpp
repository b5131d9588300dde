// A child's run while the program is stopped from the terminal, and the
// limits the child runs under.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "Platform/RunningProcesses.h"
#include "Platform/Subprocess.h"
#include "Platform/TempDir.h"

namespace Platform {
namespace {

using namespace std::chrono_literals;

bool soon(const std::function<bool()>& holds) {
  for (int i = 0; i < 500 && !holds(); ++i) std::this_thread::sleep_for(10ms);
  return holds();
}

pid_t readPid(const std::string& path) {
  std::ifstream in(path);
  pid_t pid = 0;
  in >> pid;
  return pid;
}

// The program, stopped by SIGTSTP for longer than its child's time limit,
// stops the child's group with it: the child, busy until a file appears,
// takes no processor time meanwhile. Continued, the child goes on, and its
// run ends by itself: the time stopped is not part of the limit.
TEST(SubprocessStop, AChildStopsAndContinuesWithTheProgram) {
  TempDir dir;
  const std::string childPid = dir.path() + "/child";
  const std::string go = dir.path() + "/go";
  const pid_t program = ::fork();
  if (program == 0) {
    ::setpgid(0, 0);  // a group that a stop signal stops, as a shell's job is
    const SubprocessResult run =
        Subprocess({"/bin/sh", "-c",
                    "echo $$ > " + childPid + ".new && mv " + childPid + ".new " + childPid +
                        "; while [ ! -e " + go + " ]; do :; done"},
                   {"PATH=/usr/bin:/bin"})
            .run(2s);
    ::_exit(run.status == SubprocessStatus::Exited && run.exitCode == 0 ? 0 : 1);
  }
  ASSERT_TRUE(soon([&] { return std::filesystem::exists(childPid); }));
  const pid_t child = readPid(childPid);

  ASSERT_EQ(::kill(program, SIGTSTP), 0);
  EXPECT_TRUE(soon([&] { return stateOf(program) == 'T'; }));
  EXPECT_TRUE(soon([&] { return stateOf(child) == 'T'; }));
  const long before = processorTicks(child);
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(processorTicks(child), before) << "the child ran while the program stood stopped";

  ASSERT_EQ(::kill(program, SIGCONT), 0);
  EXPECT_TRUE(soon([&] { return stateOf(child) != 'T'; }));
  std::ofstream(go).put('\n');
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run timed out";
}

// The child may take as much processor time as its limit, in whole seconds,
// and dumps no core; ended for its processor time, it is told as such.
TEST(SubprocessStop, AChildHasAProcessorLimitAndNoCore) {
  const SubprocessResult limits =
      Subprocess({"/bin/sh", "-c", "ulimit -t; ulimit -c"}, {"PATH=/usr/bin:/bin"}).run(1500ms);
  ASSERT_EQ(limits.status, SubprocessStatus::Exited);
  EXPECT_EQ(limits.out, "2\n0\n");
  const SubprocessResult overrun =
      Subprocess({"/bin/sh", "-c", "kill -XCPU $$"}, {"PATH=/usr/bin:/bin"}).run(10s);
  EXPECT_EQ(overrun.status, SubprocessStatus::OutOfProcessorTime);
  EXPECT_EQ(processorLimitFor(1500ms), std::chrono::seconds(2));
  EXPECT_EQ(processorLimitFor(20s), std::chrono::seconds(20));
  EXPECT_EQ(processorLimitFor(1ms), std::chrono::seconds(1));
}

}  // namespace
}  // namespace Platform
