#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "App/TerminalSession.h"

namespace App {
namespace {

using namespace std::chrono_literals;

// The bytes as tmux's hexadecimal keys, sent at once.
void sendBytes(TerminalSession& session, const std::string& bytes) {
  std::vector<std::string> keys = {"-H"};
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    keys.emplace_back(hex);
  }
  session.sendKeys(keys);
}

// Control strings as a terminal sends them, holding keys that would open the
// budget screen, type digits, confirm and quit, change nothing: the budget
// screen opened afterwards shows the budget as it was, and the file stays.
// Alt+] typed by a person stays a key that changes nothing, and q typed
// 100 ms later quits.
TEST(ControlStrings, AreDroppedWholeAndAltWithTheirIntroducerStaysAKey) {
  ProgramHome home;
  TerminalSession session({120, 40, {programPath()}, home.environment(), home.root()});
  ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
  std::smatch budget;
  const std::string tree = session.screenText();
  ASSERT_TRUE(std::regex_search(tree, budget, std::regex("Budget: ([0-9]+)"))) << tree;
  const std::string saved = readWholeFile(home.configFile());

  sendBytes(session, "\x1bPb12\x1b\\");
  sendBytes(session, "\x1b]0;q\x07");
  sendBytes(session, "\x1b_b\x7f\x7f" "12\r\x1b\\");
  sendBytes(session, "\x1b^q\x07\x1bXq\x1b\\");
  session.sendKeys({"b"});
  ASSERT_TRUE(session.waitForText("Enter Shiny budget")) << session.screenText();
  const std::string draft = "New budget: " + budget[1].str();
  EXPECT_TRUE(session.waitUntil([&](const std::string& screen) {
    return screen.find(draft + " ") != std::string::npos;
  }, 2s)) << session.screenText();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("Enter Shiny budget") == std::string::npos;
  })) << session.screenText();
  EXPECT_EQ(readWholeFile(home.configFile()), saved);

  sendBytes(session, "\x1b]");
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(session.ended());
  session.sendKeys({"q"});
  ASSERT_TRUE(session.waitForEnd()) << session.screenText();
  EXPECT_EQ(session.exitStatus(), 0);
}

}  // namespace
}  // namespace App
