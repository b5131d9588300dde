#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "App/ProgramFixtures.h"
#include "App/TerminalSession.h"
#include "Config/PrettyConfig.h"
#include "Platform/RunningProcesses.h"

namespace App {
namespace {

using namespace std::chrono_literals;
using Platform::ProcessFacts;

// A first start writes the default configuration, shows the tree screen and
// quits on q with success.
TEST(Program, FirstStartWritesDefaultsShowsTheTreeAndQuits) {
  ProgramHome home;
  TerminalSession session({120, 40, {programPath()}, home.environment(), home.root()});
  ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
  EXPECT_TRUE(std::filesystem::is_regular_file(home.configFile()));
  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
}

// With standard input closed the program ends as at the end of its input.
TEST(Program, AClosedStandardInputEndsTheProgram) {
  ProgramHome home;
  const std::vector<std::string> closingInput = {"/bin/sh", "-c", "exec \"$0\" <&-", programPath()};
  TerminalSession session({120, 40, closingInput, home.environment(), home.root()});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
}

// While the program waits for GHC to load that configuration, it is ended by
// a signal; nothing of GHC's process group may outlive it, and the signal
// ends the program. After a signal that can be caught nothing of the run is
// left either: its directory went with it. SIGKILL cannot be caught: the
// child is tied to the program's life instead, and the directory goes with
// the next run.
TEST(Program, AGhcChildNeverOutlivesTheProgram) {
  rlimit noCore{0, 0};
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);  // SIGQUIT would dump one
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    ProgramHome home;
    const std::string evaluating = home.root() + "/evaluating";
    home.placeConfig(endlessConfig(evaluating));
    TerminalSession session({80, 24, {programPath()}, home.environment(), home.root()});
    const pid_t program = session.programPid();
    std::optional<ProcessFacts> ghc = pollFor([program] { return childOf(program, "ghc"); });
    ASSERT_TRUE(ghc) << "no GHC child, signal " << signal;
    ASSERT_EQ(namesIn(home.temporaryDirectory()).size(), 1u) << "no run directory";
    EXPECT_EQ(ghc->group, ghc->pid);
    ASSERT_TRUE(pollFor([&] { return std::filesystem::exists(evaluating); })) << signal;

    ASSERT_EQ(::kill(program, signal), 0);
    ASSERT_TRUE(session.waitForEnd()) << signal;
    EXPECT_EQ(session.endingSignal(), signal);
    EXPECT_TRUE(pollFor([&] { return Platform::runningInGroup(ghc->group).empty(); }))
        << "signal " << signal;
    if (signal != SIGKILL) {
      EXPECT_EQ(namesIn(home.temporaryDirectory()), std::vector<std::string>{})
          << "signal " << signal;
    }
    for (pid_t left : Platform::runningInGroup(ghc->group)) ::kill(left, SIGKILL);
  }
}

// The schema modules come from where the program was built: started from a
// directory without them, or from one holding modules of the same names that
// do not compile, the saved configuration loads (its budget is shown; a
// failed load would show the built-in 51251).
TEST(Program, LoadsTheSavedConfigurationWhateverTheWorkingDirectoryHolds) {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = 4321;
  const std::string saved = Config::prettyConfig(config);
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> planted;  // below the working directory
  };
  const std::vector<Case> cases = {
      {"no schema modules", {}},
      {"schema modules of someone else's that do not compile",
       {{"src/Config/UserConfig.hs", "module Config.UserConfig where\nthis does not compile\n"},
        {"src/Core/Types.hs", "module Core.Types where\nimport Nowhere\n"},
        {"src/Core/Defaults.hs", "module Core.Defaults where\n{-# LANGUAGE\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHome home;
    home.placeConfig(saved);
    const std::string workDir = home.root() + "/work";
    for (const auto& [file, text] : c.planted) {
      std::filesystem::create_directories(std::filesystem::path(workDir + "/" + file).parent_path());
      writeWholeFile(workDir + "/" + file, text);
    }
    std::filesystem::create_directories(workDir);

    TerminalSession session({120, 40, {programPath()}, home.environment(), workDir});
    ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
    EXPECT_NE(session.screenText().find("Budget: 4321 "), std::string::npos)
        << session.screenText();
    session.sendKeys({"q"});
    ASSERT_TRUE(session.waitForEnd()) << session.screenText();
    EXPECT_EQ(readWholeFile(home.configFile()), saved);
  }
}

// A terminal that cannot place the cursor is refused before the console
// opens, with a failure status, and its modes are as they were.
TEST(Program, ATerminalThatCannotPlaceTheCursorIsRefused) {
  ProgramHome home;
  const std::vector<std::string> onDumb = {
      "/bin/sh", "-c",
      "modes=$(stty -g); TERM=dumb \"$0\"; status=$?; "
      "[ \"$(stty -g)\" = \"$modes\" ] && echo \"modes kept, status $status\"; sleep 60",
      programPath()};
  TerminalSession session({200, 24, onDumb, home.environment(), home.root()});
  EXPECT_TRUE(session.waitForText("modes kept, status 1")) << session.screenText();
  EXPECT_NE(session.screenText().find("quillfen-optimizer: Cannot set up the terminal: terminal "
                                      "type dumb cannot place the cursor (no cup capability)"),
            std::string::npos)
      << session.screenText();
}

}  // namespace
}  // namespace App
