// TMPDIR as a user may set it: relative to the directory the program is
// started in, or naming no directory at all. Either way a valid file loads,
// and nothing of the load is left in that directory or in /tmp.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/BudgetKeys.h"
#include "App/ProgramFixtures.h"
#include "App/TerminalSession.h"
#include "Config/PrettyConfig.h"
#include "Config/UserConfig.h"
#include "Platform/Leftovers.h"

namespace App {
namespace {

// The entries of `dir` whose names start with `prefix`.
std::vector<std::string> namesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& name : namesIn(dir)) {
    if (name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  return found;
}

std::vector<std::string> withTmpdir(std::vector<std::string> environment,
                                    const std::string& tmpdir) {
  for (std::string& entry : environment) {
    if (entry.rfind("TMPDIR=", 0) == 0) entry = "TMPDIR=" + tmpdir;
  }
  return environment;
}

TEST(TmpdirFromTheEnvironment, ARelativeOrMissingOneStillLoadsAValidFile) {
  const std::optional<std::string> mark = Platform::placeMark();
  ASSERT_TRUE(mark.has_value());
  for (const std::string tmpdir : {"tmp", "/no/such/dir"}) {
    SCOPED_TRACE(tmpdir);
    ProgramHome home;
    Config::UserConfig config = Config::defaultConfig();
    config.budgetTickets = 4321;
    const std::string saved = Config::prettyConfig(config);
    home.placeConfig(saved);

    // Run from the home's root, which holds tmp/.
    TerminalSession session(
        {120, 40, {programPath()}, withTmpdir(home.environment(), tmpdir), home.root()});
    ASSERT_TRUE(session.waitForText("Budget: 4321")) << session.screenText();
    EXPECT_EQ(session.screenText().find("Configuration not loaded"), std::string::npos)
        << session.screenText();
    const pid_t program = session.programPid();
    ASSERT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(program) + "/exe"),
              std::filesystem::path(programPath()));

    // A budget confirmed now keeps no copy of the file aside.
    ASSERT_NO_FATAL_FAILURE(setBudget(session, "777"));
    ASSERT_TRUE(session.waitForText("Budget: 777")) << session.screenText();
    session.sendKeys({"q"});
    ASSERT_TRUE(session.waitForEnd()) << session.screenText();
    EXPECT_EQ(session.exitStatus(), 0);

    EXPECT_EQ(namesIn(home.temporaryDirectory()), std::vector<std::string>{});
    const std::string runPrefix = "quillfen-ghc-" + *mark + "-" + std::to_string(program) + "-";
    EXPECT_EQ(namesStartingWith("/tmp", runPrefix), std::vector<std::string>{});
    EXPECT_EQ(namesIn(home.configDirectory()), std::vector<std::string>{"UserConfig.hs"});
    config.budgetTickets = 777;
    EXPECT_EQ(readWholeFile(home.configFile()), Config::prettyConfig(config));
  }
}

}  // namespace
}  // namespace App
