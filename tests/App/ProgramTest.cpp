#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/TerminalSession.h"
#include "Config/PrettyConfig.h"

namespace App {
namespace {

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
    std::filesystem::create_directories(home.configDirectory());
    writeWholeFile(home.configFile(), saved);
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

}  // namespace
}  // namespace App
