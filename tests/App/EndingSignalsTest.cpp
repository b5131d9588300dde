// The program ended by a signal other than the usual four, or by a terminal
// output that fails: it ends as the signal would, with nothing of its run
// left and the terminal as it found it.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "App/ProgramFixtures.h"
#include "App/TerminalSession.h"
#include "Platform/RunningProcesses.h"

namespace App {
namespace {

using namespace std::chrono_literals;

// A shell in the pane runs `line`, in which "$0" is the program and "$1" the
// home's root, then shows `status`, the status it ended with, and keeps the
// pane open. The terminal's modes go to files before and after.
std::vector<std::string> underShell(const std::string& line, const std::string& status,
                                    const ProgramHome& home) {
  return {"/bin/bash", "-c",
          "stty -g > \"$1/modes.before\"; " + line + "; echo \"ended with " + status +
              "\"; stty -g > \"$1/modes.after\"; exec sleep 60",
          programPath(), home.root()};
}

std::optional<Platform::ProcessFacts> programIn(TerminalSession& session) {
  return pollFor([&] { return childOf(session.programPid(), "quillfen"); });
}

// Nothing of the run is left, and the terminal has the modes it had before
// and shows its normal screen.
void expectNothingLeft(TerminalSession& session, const ProgramHome& home) {
  EXPECT_EQ(namesIn(home.temporaryDirectory()), std::vector<std::string>{});
  const std::string after = home.root() + "/modes.after";
  ASSERT_TRUE(pollFor([&] { return !readWholeFile(after).empty(); }, 5s));
  EXPECT_EQ(readWholeFile(after), readWholeFile(home.root() + "/modes.before"));
  EXPECT_FALSE(session.alternateScreen());
}

// SIGUSR1 and SIGALRM, while GHC loads the configuration and once the console
// is open.
TEST(EndingSignals, EndTheProgramWithNothingLeftAndTheTerminalAsItWas) {
  for (int signal : {SIGUSR1, SIGALRM}) {
    for (bool consoleOpen : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "signal " << signal << ", console open " << consoleOpen);
      ProgramHome home;
      const std::string evaluating = home.root() + "/evaluating";
      const std::string go = home.root() + "/go";
      home.placeConfig(configAwaiting(evaluating, go));
      TerminalSession session(
          {80, 24, underShell("\"$0\"", "$?", home), home.environment(), home.root()});
      const auto program = programIn(session);
      ASSERT_TRUE(program) << session.screenText();
      const auto ghc = pollFor([&] { return childOf(program->pid, "ghc"); });
      ASSERT_TRUE(ghc) << "no GHC child";
      ASSERT_TRUE(pollFor([&] { return std::filesystem::exists(evaluating); }));
      if (consoleOpen) {
        writeWholeFile(go, "");
        ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
      }

      ASSERT_EQ(::kill(program->pid, signal), 0);
      EXPECT_TRUE(session.waitForText("ended with " + std::to_string(128 + signal)))
          << session.screenText();
      EXPECT_TRUE(pollFor([&] { return Platform::runningInGroup(ghc->group).empty(); }));
      expectNothingLeft(session, home);
      for (pid_t left : Platform::runningInGroup(ghc->group)) ::kill(left, SIGKILL);
    }
  }
}

// The program's output goes through a pipe to the terminal, and the pipe's
// reader ends: whether SIGPIPE ends the program or is ignored, the program
// ends as SIGPIPE does.
TEST(EndingSignals, AnOutputPipeWhoseReaderEndsEndsTheProgramAsSigpipeDoes) {
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE by default");
    ProgramHome home;
    const std::string line =
        std::string(ignored ? "trap '' PIPE; " : "") + "\"$0\" | tee \"$1/copy\"";
    TerminalSession session({80, 24, underShell(line, "${PIPESTATUS[0]}", home),
                             home.environment(), home.root()});
    ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
    const auto reader = pollFor([&] { return childOf(session.programPid(), "tee"); });
    ASSERT_TRUE(reader);

    ASSERT_EQ(::kill(reader->pid, SIGKILL), 0);
    session.sendKeys({"Down"});  // a frame to send
    EXPECT_TRUE(session.waitForText("ended with " + std::to_string(128 + SIGPIPE)))
        << session.screenText();
    expectNothingLeft(session, home);
  }
}

}  // namespace
}  // namespace App
