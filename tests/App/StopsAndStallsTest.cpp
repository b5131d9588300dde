// The program stopped from the terminal (Ctrl-Z from a shell with job
// control), and ended while its terminal takes no output.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "App/ProgramFixtures.h"
#include "App/TerminalSession.h"
#include "Platform/RunningProcesses.h"

namespace App {
namespace {

using namespace std::chrono_literals;
using Platform::processorTicks;
using Platform::stateOf;

// An interactive shell in the pane, with job control, from which the
// program is started as a job: Ctrl-Z stops it and "fg" continues it.
class JobShell {
 public:
  explicit JobShell(const ProgramHome& home)
      : session_({80, 24, {"/bin/bash", "--norc", "--noprofile", "-i"}, home.environment(),
                  home.root()}) {}

  // The program's process id; 0 when it did not start.
  pid_t startProgram() {
    type(programPath());
    const auto program = pollFor([this] { return childOf(session_.programPid(), "quillfen"); });
    return program ? program->pid : 0;
  }
  void type(const std::string& line) {
    session_.typeText(line);
    session_.sendKeys({"Enter"});
  }
  TerminalSession& session() { return session_; }

 private:
  TerminalSession session_;
};

// Ctrl-Z while GHC evaluates a configuration stops GHC with the program.
// The program stands stopped for longer than the load's time limit of 20 s;
// after "fg" the load goes on as if no time had passed and loads the file.
TEST(ProgramStop, CtrlZDuringTheLoadStopsGhcAndLeavesTheStopOutOfTheTimeLimit) {
  ProgramHome home;
  const std::string evaluating = home.root() + "/evaluating";
  const std::string go = home.root() + "/go";
  const std::string saved = configAwaiting(evaluating, go);
  home.placeConfig(saved);
  JobShell shell(home);
  const pid_t program = shell.startProgram();
  ASSERT_GT(program, 0) << shell.session().screenText();
  const auto ghc = pollFor([program] { return childOf(program, "ghc"); });
  ASSERT_TRUE(ghc) << "no GHC child";
  ASSERT_TRUE(pollFor([&] { return std::filesystem::exists(evaluating); }));

  shell.session().sendKeys({"C-z"});
  ASSERT_TRUE(pollFor([program] { return stateOf(program) == 'T'; }, 5s));
  EXPECT_TRUE(pollFor([&] { return stateOf(ghc->pid) == 'T'; }, 5s));
  const long before = processorTicks(ghc->pid);
  std::this_thread::sleep_for(21s);
  const long used = processorTicks(ghc->pid) - before;
  std::cout << "GHC's processor time while the program stood stopped for 21 s: "
            << static_cast<double>(used) / static_cast<double>(::sysconf(_SC_CLK_TCK)) << " s\n";
  EXPECT_EQ(used, 0);

  shell.type("fg");
  EXPECT_TRUE(pollFor([&] { return stateOf(ghc->pid) != 'T'; }, 5s));
  writeWholeFile(go, "");
  ASSERT_TRUE(shell.session().waitForText("b: budget")) << shell.session().screenText();
  EXPECT_NE(shell.session().screenText().find("Budget: 4321 "), std::string::npos)
      << shell.session().screenText();
  shell.session().sendKeys({"q"});
  EXPECT_TRUE(pollFor([program] { return !Platform::running(program); }));
  EXPECT_EQ(readWholeFile(home.configFile()), saved);
}

// With the console open (its raw input takes Ctrl-Z as a key), a stop
// signal gives the shell its screen back and "fg" brings the program's screen
// back, as the curses library does.
TEST(ProgramStop, AStopWithTheConsoleOpenGivesTheShellItsScreenAndFgRedraws) {
  ProgramHome home;
  JobShell shell(home);
  const pid_t program = shell.startProgram();
  ASSERT_GT(program, 0) << shell.session().screenText();
  ASSERT_TRUE(shell.session().waitForText("b: budget")) << shell.session().screenText();

  ASSERT_EQ(::kill(program, SIGTSTP), 0);
  ASSERT_TRUE(shell.session().waitUntil([](const std::string& screen) {
    return screen.find("Stopped") != std::string::npos &&
           screen.find("b: budget") == std::string::npos;
  })) << shell.session().screenText();
  EXPECT_EQ(stateOf(program), 'T');

  shell.type("fg");
  ASSERT_TRUE(shell.session().waitForText("b: budget")) << shell.session().screenText();
  shell.session().sendKeys({"q"});
  EXPECT_TRUE(pollFor([program] { return !Platform::running(program); }));
}

bool cooked(const termios& modes) {
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

// A terminal that takes no more output, as a stalled remote session does,
// holds the program in a write; an ending signal still ends it at once, and
// the terminal gets its modes back. The program runs below a shell, which
// keeps the terminal open after the program's end and shows its status.
TEST(ProgramStall, AnEndingSignalEndsTheProgramWhileItsTerminalTakesNoOutput) {
  ProgramHome home;
  TerminalSession session({80, 24,
                           {"/bin/sh", "-c", "\"$0\"; echo \"ended with $?\"; exec sleep 60",
                            programPath()},
                           home.environment(), home.root()});
  ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
  const auto child = childOf(session.programPid(), "quillfen");
  ASSERT_TRUE(child);
  const pid_t program = child->pid;
  const int terminal = ::open(session.terminalPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  termios modes{};
  ASSERT_EQ(::tcgetattr(terminal, &modes), 0);
  EXPECT_FALSE(cooked(modes));

  ASSERT_EQ(::tcflow(terminal, TCOOFF), 0);
  session.sendKeys({"b"});  // the budget screen, drawn into a terminal that takes nothing
  std::this_thread::sleep_for(300ms);
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_EQ(::kill(program, SIGTERM), 0);
  const bool ended = pollFor([program] { return !Platform::running(program); }, 2s);
  const auto took = std::chrono::steady_clock::now() - sent;
  ::tcflow(terminal, TCOON);
  EXPECT_TRUE(ended) << "the program hangs in its write";
  std::cout << "ended "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
            << " ms after SIGTERM\n";
  EXPECT_TRUE(session.waitForText("ended with " + std::to_string(128 + SIGTERM)))
      << session.screenText();
  ASSERT_EQ(::tcgetattr(terminal, &modes), 0);
  EXPECT_TRUE(cooked(modes));
  ::close(terminal);
}

}  // namespace
}  // namespace App
