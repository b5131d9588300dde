// The console on a pseudo terminal: a child process opens it and the test
// plays the terminal's part.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "Terminal/CursesConsole.h"

using namespace Terminal;

namespace {

constexpr char kReady[] = "READY";

struct Finished {
  std::string output;  // everything the child wrote to its terminal
  int status = 0;
  bool canonicalAfter = false;  // the terminal's input mode once the child is gone
};

bool canonicalInput(int fd) {
  termios modes{};
  return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
}

void showReady(CursesConsole& console) {
  console.show(render(text(kReady), console.size()), std::nullopt);
}

// Runs `child` on a fresh pseudo terminal and exits with its result, or 2 when
// the terminal is left in raw mode; `input` is typed once kReady is drawn.
Finished onPseudoTerminal(const std::function<int()>& child, const std::string& input = "") {
  winsize size{10, 40, 0, 0};
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    ::alarm(20);  // a child waiting for input that never comes fails instead of hanging
    ::setenv("TERM", "xterm", 1);
    int code = child();
    ::_exit(canonicalInput(STDIN_FILENO) ? code : 2);
  }
  Finished finished;
  bool typed = input.empty();
  char chunk[4096];
  ssize_t got = 0;
  while ((got = ::read(master, chunk, sizeof chunk)) > 0) {
    finished.output.append(chunk, static_cast<std::size_t>(got));
    if (!typed && finished.output.find(kReady) != std::string::npos) {
      typed = ::write(master, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    }
  }
  ::waitpid(pid, &finished.status, 0);
  finished.canonicalAfter = canonicalInput(master);
  ::close(master);
  return finished;
}

const std::string kPasteOn = "\x1b[?2004h";
const std::string kPasteOff = "\x1b[?2004l";

bool restoredAfterReady(const Finished& f) {
  std::size_t ready = f.output.find(kReady);
  return f.output.find(kPasteOn) != std::string::npos && ready != std::string::npos &&
         f.output.find(kPasteOff, ready) != std::string::npos;
}

}  // namespace

TEST(Console, DecodesTypedKeysAndRestoresTheTerminal) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        showReady(console);
        std::vector<Event> expected{keyEvent(Key::of(KeyKind::Up)), Paste{"ab"},
                                    keyEvent(Key::character(U'q'), {Modifier::Ctrl}),
                                    keyEvent(Key::of(KeyKind::Enter)),
                                    keyEvent(Key::of(KeyKind::Backspace)),
                                    keyEvent(Key::of(KeyKind::Esc))};  // after the escape delay
        for (const Event& e : expected) {
          if (console.nextEvent() != std::optional<Event>(e)) return 1;
        }
        return 0;
      },
      "\x1b[A\x1b[200~ab\x1b[201~\x11\r\x7f\x1b");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);  // 1: other events, 2: terminal not restored
  EXPECT_TRUE(restoredAfterReady(f));
}

TEST(Console, RestoresTheTerminalOnSigintAndSigterm) {
  for (int signal : {SIGINT, SIGTERM}) {
    Finished f = onPseudoTerminal([signal] {
      CursesConsole console;
      showReady(console);
      ::raise(signal);
      return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(f.status)) << signal;
    EXPECT_EQ(WTERMSIG(f.status), signal);
    EXPECT_TRUE(restoredAfterReady(f)) << signal;
    EXPECT_TRUE(f.canonicalAfter) << signal;
  }
}

TEST(Console, RestoresTheTerminalOnExitAndOnAnUncaughtError) {
  Finished exited = onPseudoTerminal([] {
    auto* console = new CursesConsole;  // never destroyed
    showReady(*console);
    std::exit(0);
    return 1;
  });
  ASSERT_TRUE(WIFEXITED(exited.status));
  EXPECT_TRUE(restoredAfterReady(exited));
  EXPECT_TRUE(exited.canonicalAfter);

  Finished failed = onPseudoTerminal([] {
    CursesConsole console;
    showReady(console);
    std::terminate();
    return 1;
  });
  ASSERT_TRUE(WIFSIGNALED(failed.status));
  EXPECT_EQ(WTERMSIG(failed.status), SIGABRT);
  EXPECT_TRUE(restoredAfterReady(failed));
  EXPECT_TRUE(failed.canonicalAfter);
}

TEST(Console, AResizeOfTheTerminalIsAnEventWithTheNewSize) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        console.show(render(text("x"), console.size()), std::nullopt);
        winsize wider{12, 50, 0, 0};
        if (::ioctl(STDIN_FILENO, TIOCSWINSZ, &wider) != 0) return 4;
        // The resize happened before the wait for input began.
        if (console.nextEvent() != std::optional<Event>(Resize{50, 12})) return 1;
        if (console.size() != Size{50, 12}) return 5;
        showReady(console);
        // One resize, one event: the next one is the key typed after it.
        return console.nextEvent() == std::optional<Event>(keyEvent(Key::character(U'q'))) ? 0 : 6;
      },
      "q");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);
}

TEST(Console, RestoresTheTerminalWhenTheHandlerThrows) {
  Finished f = onPseudoTerminal(
      [] {
        App<int> app;
        app.draw = [](const int&) { return std::vector<Widget>{text(kReady)}; };
        app.handleEvent = [](const int&, const Event&) -> Next<int> {
          throw std::runtime_error("handler failed");
        };
        app.attrMap = [](const int&) { return AttrMap(); };
        try {
          runOnConsole(app, 0);
        } catch (const std::runtime_error&) {
          return canonicalInput(STDIN_FILENO) ? 0 : 2;
        }
        return 1;
      },
      "x");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);
}
