// Where a run's directory goes: under TMPDIR taken from where the program
// started, under /tmp when that gives nothing usable; always by an absolute
// path, since a child that runs inside it must find it too.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ScopedEnvironment.h"
#include "Platform/TempDir.h"
#include "Platform/TemporaryDirectory.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// The working directory for the life of the object, the old one put back.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& path) : previous_(fs::current_path()) {
    fs::current_path(path);
  }
  ~ScopedWorkingDirectory() { fs::current_path(previous_); }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

std::string parentOf(const TemporaryDirectory& dir) {
  return fs::path(dir.path()).parent_path().string();
}

TEST(TemporaryParent, IsTmpdirTakenFromTheStartDirectoryElseTmp) {
  struct Case {
    const char* tmpdir;
    std::optional<std::string> start;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {nullptr, "/start", "/tmp"},
      {"", "/start", "/tmp"},
      {"/var/run/user", std::nullopt, "/var/run/user"},
      {"/var/run/user", "/start", "/var/run/user"},
      {"tmp", "/start", "/start/tmp"},
      {"./a/b", "/start/", "/start/./a/b"},
      {"tmp", std::nullopt, "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tmpdir ? c.tmpdir : "(unset)") + " from " + c.start.value_or("?"));
    EXPECT_EQ(temporaryParent(c.tmpdir, c.start), c.expected);
  }
}

// A relative TMPDIR, one that does not exist, and a relative one seen from a
// working directory that is gone: each gives a directory by an absolute path.
TEST(TemporaryDirectory, IsMadeByAnAbsolutePathWhereverTmpdirPoints) {
  TempDir root;
  fs::create_directory(root.path() + "/tmp");
  const std::string gone = root.path() + "/gone";
  struct Case {
    std::string name;
    std::string workingDirectory;
    std::string tmpdir;
    std::string parent;
  };
  const std::vector<Case> cases = {
      {"relative", root.path(), "tmp", root.path() + "/tmp"},
      {"missing", root.path(), "/no/such/dir", "/tmp"},
      {"relative from a removed directory", gone, "tmp", "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directory(gone);
    ScopedWorkingDirectory here(c.workingDirectory);
    fs::remove(gone);
    ScopedEnvironmentVariable tmpdir("TMPDIR", c.tmpdir);
    const TemporaryDirectory dir("qf-test-");
    ASSERT_TRUE(dir.made()) << dir.error();
    EXPECT_TRUE(fs::path(dir.path()).is_absolute()) << dir.path();
    EXPECT_EQ(parentOf(dir), c.parent);
    EXPECT_TRUE(fs::is_directory(dir.path()));
  }
}

// Once settled, the usual directory no longer follows the environment or the
// working directory. Settled in a child, so that no other test sees it.
TEST(TemporaryDirectory, SettledAtTheStartItStaysForTheRun) {
  TempDir root;
  fs::create_directory(root.path() + "/tmp");
  TempDir elsewhere;
  const std::string expected = root.path() + "/tmp";
  const pid_t child = ::fork();
  if (child == 0) {
    fs::current_path(root.path());
    ::setenv("TMPDIR", "tmp", 1);
    settleTemporaryParent();
    fs::current_path(elsewhere.path());
    ::setenv("TMPDIR", elsewhere.path().c_str(), 1);
    const bool settled = [&] {
      const TemporaryDirectory dir("qf-test-");
      return dir.made() && parentOf(dir) == expected;
    }();
    ::_exit(settled ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::is_empty(expected));
}

}  // namespace
}  // namespace Platform
