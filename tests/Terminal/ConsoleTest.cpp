// The console on a pseudo terminal: a child process opens it and the test
// plays the terminal's part.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Core/ProgramError.h"
#include "Platform/EndingSignalList.h"
#include "Terminal/ConsoleGuard.h"
#include "Terminal/CursesConsole.h"
#include "Terminal/KeyDecoder.h"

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

// Runs `child` on a fresh pseudo terminal with its input from a pipe that
// never runs dry: once kReady is drawn, `piece` is written again and again
// until the child ends, with `key` after the eighth. Gives the child's wait
// status.
int withInputThatNeverPauses(const std::function<int()>& child, const std::string& piece,
                             const std::string& key) {
  int input[2];
  if (::pipe(input) != 0) return -1;
  winsize size{10, 40, 0, 0};
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    ::alarm(20);
    ::setenv("TERM", "xterm", 1);
    ::dup2(input[0], STDIN_FILENO);
    ::close(input[0]);
    ::close(input[1]);
    ::_exit(child());
  }
  ::close(input[0]);
  // Never blocked by a child that has stopped reading, nor ended by writing
  // after it: its end shows in the poll.
  ::fcntl(input[1], F_SETFL, O_NONBLOCK);
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  std::string output;
  bool ready = false;
  int written = 0;
  std::string_view left;
  for (;;) {
    if (ready && left.empty()) left = ++written == 9 ? key : piece;
    pollfd watched[2] = {{master, POLLIN, 0},
                         {input[1], static_cast<short>(left.empty() ? 0 : POLLOUT), 0}};
    if (::poll(watched, 2, 1000) < 0) continue;
    if (watched[0].revents & POLLIN) {
      char chunk[4096];
      ssize_t got = ::read(master, chunk, sizeof chunk);
      if (got <= 0) break;  // the child's terminal closed
      output.append(chunk, static_cast<std::size_t>(got));
      ready = ready || output.find(kReady) != std::string::npos;
    } else if (watched[0].revents & (POLLHUP | POLLERR)) {
      break;
    }
    // As much as the pipe takes, so that the child never finds it empty.
    while (!left.empty() && (watched[1].revents & POLLOUT)) {
      ssize_t sent = ::write(input[1], left.data(), left.size());
      if (sent <= 0) break;
      left.remove_prefix(static_cast<std::size_t>(sent));
      if (left.empty()) left = ++written == 9 ? key : piece;
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(input[1]);
  ::close(master);
  ::sigaction(SIGPIPE, &before, nullptr);
  return status;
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
    for (int signal : Platform::everyEndingSignal()) {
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

// Sends `signal` to this process once `delay` has passed.
void signalSelfAfter(int signal, std::chrono::milliseconds delay) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = signal;
  timer_t timer{};
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) ::_exit(6);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(delay);
  const itimerspec once{{0, 0}, {seconds.count(), (delay - seconds).count() * 1'000'000}};
  if (::timer_settime(timer, 0, &once, nullptr) != 0) ::_exit(6);
}

// The end's work that runs outside a handler, at exit and on an uncaught
// error, holds the ending signals back: one that comes while the work waits on
// a terminal that takes no output lets it give the modes back, and then ends
// the program.
TEST(Console, AnEndingSignalDuringTheEndAtExitLetsTheModesComeBack) {
  for (bool uncaught : {false, true}) {
    SCOPED_TRACE(uncaught ? "std::terminate" : "exit");
    Finished f = onPseudoTerminal([uncaught] {
      auto* console = new CursesConsole;  // never destroyed
      showReady(*console);
      if (::tcflow(STDOUT_FILENO, TCOOFF) != 0) return 4;
      signalSelfAfter(SIGTERM, std::chrono::milliseconds(200));  // while the end writes
      if (uncaught) std::terminate();
      std::exit(0);
    });
    ASSERT_TRUE(WIFSIGNALED(f.status));
    EXPECT_EQ(WTERMSIG(f.status), SIGTERM);
    EXPECT_TRUE(f.canonicalAfter);
  }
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

// Input that never pauses is decoded as it comes: its pastes are events, and
// a key typed among them is seen while the input goes on.
TEST(Console, InputThatNeverPausesIsHandledAsItComes) {
  for (const std::string& piece :
       {"\x1b[200~" + std::string(4096, 'p') + "\x1b[201~", std::string(4096, 'p')}) {
    SCOPED_TRACE(piece.substr(0, 8));
    int status = withInputThatNeverPauses(
        [] {
          CursesConsole console;
          showReady(console);
          while (std::optional<Event> event = console.nextEvent()) {
            if (*event == Event{keyEvent(Key::character(U'k'))}) return 0;
          }
          return 1;
        },
        piece, "k");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A control sequence beyond its cap is dropped whole, as an unknown key.
TEST(Console, AnOverlongControlSequenceIsDroppedWhole) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        showReady(console);
        return console.nextEvent() == std::optional<Event>(keyEvent(Key::character(U'x'))) ? 0
                                                                                           : 1;
      },
      "\x1b[" + std::string(3 * kMaxSequenceBytes, '1') + "Ax");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);
}

// A resize that ends at the size before is still a resize: the terminal may
// have lost what it showed, and the frame after it is drawn whole again.
TEST(Console, AResizeBackToTheSameSizeIsAnEventAndRepaintsAll) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        showReady(console);
        winsize wider{12, 50, 0, 0};
        winsize same{10, 40, 0, 0};
        if (::ioctl(STDIN_FILENO, TIOCSWINSZ, &wider) != 0) return 4;
        if (::ioctl(STDIN_FILENO, TIOCSWINSZ, &same) != 0) return 4;
        if (console.nextEvent() != std::optional<Event>(Resize{40, 10})) return 1;
        showReady(console);
        return console.nextEvent() == std::optional<Event>(keyEvent(Key::character(U'q'))) ? 0 : 6;
      },
      "q");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);  // 1: no resize event, 6: not the key after it
  std::size_t first = f.output.find(kReady);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(f.output.find(kReady, first + 1), std::string::npos) << "the same frame was not drawn again";
}

// A frame that changes nothing leaves the terminal showing the whole frame:
// drawing stays put off while events wait, however long ago a frame changed.
TEST(Console, AnUnchangedFrameIsAWholeFrame) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        showReady(console);
        // Both keys come in one read: the second one waits.
        if (console.nextEvent() != std::optional<Event>(keyEvent(Key::character(U'x')))) return 1;
        ::usleep(150000);
        showReady(console);
        return console.drawDue() ? 3 : 0;
      },
      "xx");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);  // 3: the drawing after the next event is due
}

// Curses is handed each frame at once; the terminal gets it when the console
// looks for input and finds none (or once a frame is 100 ms overdue).
TEST(Console, AFrameGoesOutWhenTheConsoleWaitsForInput) {
  Finished f = onPseudoTerminal(
      [] {
        CursesConsole console;
        console.show(render(text("first"), console.size()), std::nullopt);
        showReady(console);
        if (::write(STDOUT_FILENO, "MARK", 4) != 4) return 4;
        return console.nextEvent() == std::optional<Event>(keyEvent(Key::character(U'q'))) ? 0 : 1;
      },
      "q");
  ASSERT_TRUE(WIFEXITED(f.status));
  EXPECT_EQ(WEXITSTATUS(f.status), 0);
  std::size_t mark = f.output.find("MARK");
  ASSERT_NE(mark, std::string::npos);
  EXPECT_NE(f.output.find(kReady, mark), std::string::npos) << "the frame went out before the wait";
}

// A terminal that cannot place the cursor is refused as an unknown one is,
// before anything is written to it or its modes change.
TEST(Console, ATerminalItCannotDrawOnIsRefusedAndLeftAsItWas) {
  const termios before = freshTerminalModes();
  struct Case {
    const char* term;
    const char* refusal;
  } cases[] = {
      {"dumb", "Cannot set up the terminal: terminal type dumb cannot place the cursor (no cup "
               "capability)"},
      {"no-such-terminal", "Cannot set up the terminal: unknown or unusable terminal type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Finished f = onPseudoTerminal([&c] {
      ::setenv("TERM", c.term, 1);
      try {
        CursesConsole console;
      } catch (const Core::ProgramError& e) {
        return std::string(e.what()) == c.refusal ? 0 : 1;
      }
      return 3;
    });
    ASSERT_TRUE(WIFEXITED(f.status));
    EXPECT_EQ(WEXITSTATUS(f.status), 0);  // 1: another refusal, 3: none
    EXPECT_EQ(f.output, "");
    EXPECT_TRUE(Terminal::ConsoleGuard::sameModes(f.modesAfter, before));
  }
}
