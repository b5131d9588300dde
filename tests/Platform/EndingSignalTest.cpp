// What an ending signal leaves of a run's directory and of a save: nothing,
// and the signal still ends the process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/EndingSignalList.h"
#include "Platform/Pipe.h"
#include "Platform/RealDiskInterface.h"
#include "Platform/ScopedEnvironment.h"
#include "Platform/TempDir.h"
#include "Platform/TemporaryDirectory.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The signal that ended the process, or 0.
int endingSignalOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Blocks until something is made in the watched directory.
void awaitCreation(int watch) {
  alignas(inotify_event) char buffer[4096];
  ASSERT_GT(::read(watch, buffer, sizeof buffer), 0);
}

// A save of 64 MiB is cut short by the signal as soon as its temporary file
// exists: neither the temporary nor the target is left.
TEST(EndingSignal, ASaveCutShortLeavesNoTemporary) {
  for (int signal : kEndingSignals) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    const pid_t saver = ::fork();
    if (saver == 0) {
      withoutCore();
      const std::string text(64u << 20, 'x');
      RealDiskInterface().writeFile(dir.path() + "/UserConfig.hs", text);
      ::_exit(0);
    }
    awaitCreation(watch);
    ::kill(saver, signal);
    EXPECT_EQ(endingSignalOf(saver), signal);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
    ::close(watch);
  }
}

// A run's directory, with a directory below it and a link to a directory
// outside, goes with the process that made it; the link's target stays, and
// so does a directory that its parent made before the fork.
TEST(EndingSignal, ARunDirectoryGoesWithTheProcessThatMadeIt) {
  for (int signal : kEndingSignals) {
    SCOPED_TRACE(signal);
    TempDir usual;
    ScopedEnvironmentVariable tmpdir("TMPDIR", usual.path());
    const std::string outside = usual.path() + "/outside";
    fs::create_directory(outside);
    writeText(outside + "/kept", "kept");
    const TemporaryDirectory parents("quillfen-parent-");
    ASSERT_TRUE(parents.made());
    int ready[2];
    ASSERT_TRUE(openPipe(ready, O_CLOEXEC));
    const pid_t run = ::fork();
    if (run == 0) {
      withoutCore();
      const TemporaryDirectory own("quillfen-ghc-");
      fs::create_directories(own.path() + "/ghc_1/deeper");
      writeText(own.path() + "/ghc_1/libghc_1.so", "object");
      writeText(own.path() + "/ghc_1/deeper/file", "x");
      fs::create_directory_symlink(outside, own.path() + "/link");
      [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(run, signal);
    EXPECT_EQ(endingSignalOf(run), signal);
    std::vector<std::string> left = namesIn(usual.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"outside", fs::path(parents.path()).filename()}));
    EXPECT_EQ(readText(outside + "/kept"), "kept");
  }
}

}  // namespace
}  // namespace Platform
