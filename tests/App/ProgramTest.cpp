#include <gtest/gtest.h>

#include <filesystem>

#include "App/TerminalSession.h"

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

}  // namespace
}  // namespace App
