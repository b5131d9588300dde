/*
 * Tests the mark that tells hosts and pid namespaces apart, and the reading of names that begin
 * with an owner tag. Work that changes a namespace runs in a forked child, so the test process
 * keeps its own, and the result comes back through a pipe.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "Platform/Leftovers.h"

namespace {

// What `produce` gives in a child process, or nothing when it gives nothing
// there; the child ends straight after.
std::optional<std::string> inChild(const std::function<std::optional<std::string>()>& produce) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const std::optional<std::string> text = produce();
    if (text && ::write(fds[1], text->data(), text->size()) < 0) ::_exit(2);
    ::_exit(text ? 0 : 1);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[64];
  // Reading ends when no write end is open, which is why the parent closes its own first.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 1 means nothing was produced and 2 a failed write; both give nothing.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

std::optional<std::string> markUnderAnotherHostName() {
  // The new namespace keeps the changed host name away from the real system.
  if (::unshare(CLONE_NEWUTS) != 0) return std::nullopt;
  const std::string name = "another-host";
  if (::sethostname(name.data(), name.size()) != 0) return std::nullopt;
  return Platform::placeMark();
}

// A new pid namespace holds the children made after entering it.
std::optional<std::string> markInAnotherPidNamespace() {
  if (::unshare(CLONE_NEWPID) != 0) return std::nullopt;
  // This already runs in a child, so the forks nest and the mark passes through two pipes.
  return inChild([] { return Platform::placeMark(); });
}

}  // namespace

TEST(Leftovers, TheMarkTellsHostsAndPidNamespacesApart) {
  const std::optional<std::string> mark = Platform::placeMark();
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->size(), 8u);
  EXPECT_EQ(mark->find_first_not_of("0123456789abcdef"), std::string::npos) << *mark;
  // A plain fork stays on the same host and in the same namespace, so a new process alone must not
  // change the mark.
  EXPECT_EQ(inChild([] { return Platform::placeMark(); }), mark);

  const std::optional<std::string> otherHost = inChild(markUnderAnotherHostName);
  const std::optional<std::string> otherNamespace = inChild(markInAnotherPidNamespace);
  if (!otherHost || !otherNamespace) GTEST_SKIP() << "no right to make namespaces here";
  EXPECT_NE(otherHost, mark);
  EXPECT_NE(otherNamespace, mark);
}

TEST(Leftovers, OnlyThisPlacesTagIsReadAsAnOwner) {
  const std::string tag = Platform::ownerTag();
  const std::string name = tag + "rest";
  const std::optional<Platform::OwnedName> own = Platform::madeHere(name);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->pid, ::getpid());
  EXPECT_EQ(own->rest, "rest");

  const std::string mark = *Platform::placeMark();
  // The substitute must differ from the real mark, even if that happens to be the first choice.
  const std::string other = mark == "0badcafe" ? "0badf00d" : "0badcafe";
  // The cases include a foreign mark, missing separators, a zero or empty pid, a shortened mark,
  // and 99999999999, which is beyond a 32-bit pid's 2147483647.
  for (const std::string& text :
       {std::string("12-rest"), other + "-12-rest", mark + "12-rest", mark + "-0-rest",
        mark + "--rest", mark + "-12", mark + "-99999999999-rest", mark.substr(1) + "-12-rest"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Platform::madeHere(text).has_value());
  }
}
