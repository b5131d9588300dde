#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/BudgetKeys.h"
#include "App/TerminalSession.h"
#include "Config/PrettyConfig.h"
#include "Config/UserConfig.h"

namespace App {
namespace {

const std::string kHelp =
    "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";
const std::string kNotLoaded = "Configuration not loaded, built-in settings in use: ";

// The first row that starts with `prefix`, or nothing.
std::string rowStartingWith(const std::vector<std::string>& rows, const std::string& prefix) {
  for (const std::string& row : rows) {
    if (row.rfind(prefix, 0) == 0) return row;
  }
  return "";
}

// A saved configuration with one comma deleted by hand.
std::string fileWithASyntaxError() {
  std::string text = Config::prettyConfig(Config::defaultConfig());
  const std::string line = "\n        , rcBRBValue";
  const std::size_t at = text.find(line);
  if (at == std::string::npos) return "";
  return text.replace(at, line.size(), "\n          rcBRBValue");
}

// Places the file with a syntax error as the home's main file; its text.
std::string placeBrokenFile(const ProgramHome& home) {
  const std::string broken = fileWithASyntaxError();
  home.placeConfig(broken);
  return broken;
}

SessionOptions inHome(const ProgramHome& home, int columns, int rows) {
  return {columns, rows, {programPath()}, home.environment(), home.root()};
}

TEST(ConfigFailure, AFileWithASyntaxErrorIsNamedLoggedAndLeftAsItIs) {
  ProgramHome home;
  const std::string broken = placeBrokenFile(home);
  ASSERT_FALSE(broken.empty());

  TerminalSession session(inHome(home, 170, 40));
  // Waiting for the whole row: a screen read amid a redraw may hold part of it.
  const std::string status = kNotLoaded + "Config file has errors  |  " + kHelp;
  ASSERT_TRUE(session.waitForText(status)) << session.screenText();
  EXPECT_EQ(rowStartingWith(session.screen(), kNotLoaded), status);
  EXPECT_NE(session.screenText().find("Budget: 51251"), std::string::npos) << session.screenText();

  // After a run the log screen holds GHC's whole message, from its first line.
  session.sendKeys({"Tab"});
  ASSERT_TRUE(session.waitForText("spine groups")) << session.screenText();
  session.sendKeys({"l"});
  ASSERT_TRUE(session.waitForText("[E] config  " + home.configFile() + ":"))
      << session.screenText();
  const std::vector<std::string> log = session.screen();
  ASSERT_GE(log.size(), 3u);
  EXPECT_NE(log[1].find("[E] config  Config file has errors:"), std::string::npos)
      << session.screenText();
  EXPECT_NE(log[2].find("[E] config  " + home.configFile() + ":"), std::string::npos)
      << session.screenText();

  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_EQ(readWholeFile(home.configFile()), broken);
}

// A copy the user kept by hand as UserConfig.hs.bak survives the next save:
// the file that did not load is kept beside it under the next free name,
// which the status line gives and the log gives in full.
TEST(ConfigFailure, AFileThatDidNotLoadIsKeptUnderAFreeNameWhenABudgetIsSet) {
  ProgramHome home;
  const std::string broken = placeBrokenFile(home);
  ASSERT_FALSE(broken.empty());
  writeWholeFile(home.configFile() + ".bak", "a good copy kept by hand");

  TerminalSession session(inHome(home, 170, 40));
  ASSERT_TRUE(session.waitForText(kNotLoaded + "Config file has errors  |  " + kHelp))
      << session.screenText();
  ASSERT_NO_FATAL_FAILURE(setBudget(session, "12345"));
  const std::string status =
      "Budget set to 12345 shinies. The file that did not load is kept as UserConfig.hs.bak.1."
      "  |  " + kHelp;
  ASSERT_TRUE(session.waitForText(status)) << session.screenText();
  EXPECT_EQ(rowStartingWith(session.screen(), "Budget set to"), status);

  session.sendKeys({"Tab"});
  ASSERT_TRUE(session.waitForText("spine groups")) << session.screenText();
  session.sendKeys({"l"});
  EXPECT_TRUE(session.waitForText("[I] config  The file that did not load is kept as " +
                                  home.configFile() + ".bak.1"))
      << session.screenText();

  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_EQ(readWholeFile(home.configFile() + ".bak"), "a good copy kept by hand");
  EXPECT_EQ(readWholeFile(home.configFile() + ".bak.1"), broken);
  EXPECT_NE(readWholeFile(home.configFile()).find("budgetTickets = 12345"), std::string::npos);
}

TEST(ConfigFailure, AMainFileThatIsADirectoryIsNamedAndABudgetThenStaysUnsaved) {
  ProgramHome home;
  std::filesystem::create_directories(home.configFile());

  TerminalSession session(inHome(home, 120, 40));
  // The reason starts with the path that cannot be written; the row is cut
  // at the console's edge.
  const std::string start = (kNotLoaded + home.configFile() + ": ").substr(0, 120);
  ASSERT_TRUE(session.waitForText(start)) << session.screenText();
  EXPECT_EQ(rowStartingWith(session.screen(), kNotLoaded).substr(0, start.size()), start)
      << session.screenText();

  ASSERT_NO_FATAL_FAILURE(setBudget(session, "777"));
  const std::string lead = "Budget set to 777 shinies for this session, but not saved: ";
  const std::string unsaved = (lead + home.configFile() + ": ").substr(0, 120);
  ASSERT_TRUE(session.waitForText(unsaved)) << session.screenText();
  EXPECT_EQ(rowStartingWith(session.screen(), lead).substr(0, unsaved.size()), unsaved)
      << session.screenText();
  EXPECT_NE(session.screenText().find("Budget: 777"), std::string::npos) << session.screenText();

  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(home.configFile()));
}

TEST(ConsoleSize, OnEightyByTwentyFourTheTreeScreensLastRowIsTheHelp) {
  ProgramHome home;
  TerminalSession session({80, 24, {programPath()}, home.environment(), home.root()});
  ASSERT_TRUE(session.waitForText(kHelp)) << session.screenText();
  const std::vector<std::string> rows = session.screen();
  ASSERT_EQ(rows.size(), 24u) << session.screenText();
  EXPECT_EQ(rows[23], kHelp) << session.screenText();
  EXPECT_NE(rows[0].find("Budget: 51251"), std::string::npos) << session.screenText();
  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
}

}  // namespace
}  // namespace App
