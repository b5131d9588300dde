/*
 * Starts a program with posix_spawn, collects its two output streams through pipes and reports how
 * it ended. runChild sets up the pipes, drain empties them together, and waitForExit then reaps
 * the child. The pipe ends do not close themselves, so runChild closes them on each path.
 */
#include "Core/GhcRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

extern char** environ;

namespace CoreTest {

namespace {

struct Pipe {
  int read = -1, write = -1;
  bool open() {
    int fds[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 do
    // survive.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
};

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads both streams until each reaches its end.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  // Both pipes are watched at once, since a child blocked on one full pipe would never finish the
  // other.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished stream drops out.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

int waitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildOutput runChild(const std::vector<std::string>& argv, const std::string& workDir) {
  ChildOutput result;
  if (argv.empty()) return result;
  Pipe out, err;
  if (!out.open() || !err.open()) {
    for (int* fd : {&out.read, &out.write, &err.read, &err.write}) closeFd(*fd);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must go before reading, or the pipes would never report their end.
  closeFd(out.write);
  closeFd(err.write);
  if (spawned == 0) {
    result.started = true;
    // Draining comes before waiting, because a child with a full pipe cannot exit.
    drain(out.read, err.read, result.out, result.err);
    result.exitStatus = waitForExit(pid);
  }
  closeFd(out.read);
  closeFd(err.read);
  return result;
}

}  // namespace CoreTest
