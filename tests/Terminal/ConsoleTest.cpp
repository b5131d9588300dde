// The console on a pseudo terminal: a child process opens it and the test
// plays the terminal's part.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "Terminal/ConsoleGuard.h"
#include "Terminal/CursesConsole.h"

using namespace Terminal;

namespace {

constexpr char kReady[] = "READY";

struct Finished {
  std::string output;  // everything the child wrote to its terminal
  int status = 0;
  bool canonicalAfter = false;  // the terminal's input mode once the child is gone
  termios modesAfter{};         // and all of its modes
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
    ::_exit(canonicalInput(STDOUT_FILENO) ? code : 2);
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
  ::tcgetattr(master, &finished.modesAfter);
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

// The modes a pseudo terminal starts with, as the test's own terminal had them.
termios freshTerminalModes() {
  int master = -1;
  int slave = -1;
  termios modes{};
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    ::tcgetattr(slave, &modes);
    ::close(master);
    ::close(slave);
  }
  return modes;
}

// Standard input replaced by a pipe that stays open: the console draws on,
// and changes the modes of, a terminal that is only its standard output.
void inputFromAPipe() {
  int ends[2];
  if (::pipe(ends) != 0 || ::dup2(ends[0], STDIN_FILENO) < 0) ::_exit(5);
}

// Each ending signal gives the terminal back, whether or not standard input
// is the terminal, and then ends the program as usual.
TEST(Console, RestoresTheTerminalOnEveryEndingSignal) {
  const termios before = freshTerminalModes();
  for (bool pipedInput : {false, true}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      SCOPED_TRACE(::testing::Message() << "signal " << signal << ", piped input " << pipedInput);
      Finished f = onPseudoTerminal([signal, pipedInput] {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (pipedInput) inputFromAPipe();
        CursesConsole console;
        showReady(console);
        ::raise(signal);
        return 3;
      });
      ASSERT_TRUE(WIFSIGNALED(f.status));
      EXPECT_EQ(WTERMSIG(f.status), signal);
      EXPECT_TRUE(restoredAfterReady(f));
      EXPECT_TRUE(Terminal::ConsoleGuard::sameModes(f.modesAfter, before));
    }
  }
}

// A closed standard input has ended: no event, and no wait for one.
TEST(Console, AClosedStandardInputHasEnded) {
  Finished f = onPseudoTerminal([] {
    ::close(STDIN_FILENO);
    CursesConsole console;
    showReady(console);
    return console.nextEvent() == std::nullopt ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);  // 1: an event, 2: terminal not restored
  EXPECT_TRUE(restoredAfterReady(f));
  EXPECT_TRUE(f.canonicalAfter);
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
