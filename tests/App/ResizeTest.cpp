// A terminal that shrinks and grows back to its old size while the program
// cannot look: the terminal has lost what lay outside the small size, so the
// program must repaint everything although the size it sees is the old one.
// And a terminal one column wide, where every change is repainted whole.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "App/ProgramFixtures.h"
#include "App/TerminalSession.h"

namespace App {
namespace {

using namespace std::chrono_literals;

struct ScreenCase {
  const char* name;
  std::vector<std::string> keys;  // from the screen of the case before
  const char* shown;              // a text that says the screen is up
};

// The program below a shell that waits for it, so that tmux, which continues
// a pane's own program when it stops, leaves the stop to the test.
TEST(Resize, ShrinkingAndGrowingBackWhileStoppedRepaintsEveryScreenWhole) {
  ProgramHome home;
  const std::vector<std::string> belowShell = {"/bin/sh", "-c", "\"$0\"; true", programPath()};
  TerminalSession session({120, 40, belowShell, home.environment(), home.root()});
  ASSERT_TRUE(session.waitForText("b: budget")) << session.screenText();
  const auto program = pollFor([&] { return childOf(session.programPid(), "quillfen"); });
  ASSERT_TRUE(program);

  const ScreenCase cases[] = {
      {"tree", {}, "b: budget"},
      {"spine groups", {"Tab"}, "Enter"},
      {"paths", {"Enter"}, "Esc"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    session.sendKeys(c.keys);
    ASSERT_TRUE(session.waitForText(c.shown)) << session.screenText();
    std::this_thread::sleep_for(300ms);  // the screen settles
    const std::string whole = session.screenText();

    ASSERT_EQ(::kill(program->pid, SIGSTOP), 0);
    ASSERT_TRUE(pollFor([&] { return Platform::stateOf(program->pid) == 'T'; }, 5s));
    session.resize(20, 6);
    std::this_thread::sleep_for(200ms);
    session.resize(120, 40);
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(::kill(program->pid, SIGCONT), 0);

    EXPECT_TRUE(session.waitUntil([&](const std::string& s) { return s == whole; }, 5s))
        << "expected:\n" << whole << "shown:\n" << session.screenText();
  }
}

// On a terminal one column wide every cell lies at the margin. Whatever keys
// change there shows as a full redraw shows it: the one a resize away and
// back brings. Where curses can write the lower-right cell, the tree screen's
// last row holds the status letter.
TEST(Resize, OneColumnWideEveryScreenShowsAsAFullRedrawShowsIt) {
  struct TerminalType {
    const char* term;  // empty: the one tmux gives its panes
    const char* treeShown;
    const char* treeAgainShown;
  };
  const TerminalType types[] = {
      {"", "", ""},
      {"xterm-256color", "\u2514\nA\n", "\u2514\nB\n"},
  };
  for (const TerminalType& type : types) {
    SCOPED_TRACE(*type.term ? type.term : "tmux's own");
    ProgramHome home;
    const std::string term = *type.term ? std::string("TERM=") + type.term + " " : "";
    const std::vector<std::string> command = {"/bin/sh", "-c", term + "exec \"$0\"",
                                              programPath()};
    TerminalSession session({1, 24, command, home.environment(), home.root()});
    ASSERT_TRUE(session.waitUntil([](const std::string& s) { return s.rfind("\u250C\n", 0) == 0; }))
        << session.screenText();
    const ScreenCase cases[] = {
        {"tree", {"Down", "Down", "Up"}, type.treeShown},
        {"budget", {"b", "1", "2"}, "\u2514\nE\n"},
        {"tree again", {"Escape"}, type.treeAgainShown},
        {"tree, moved", {"Down"}, type.treeAgainShown},
    };
    for (const ScreenCase& c : cases) {
      SCOPED_TRACE(c.name);
      session.sendKeys(c.keys);
      std::this_thread::sleep_for(500ms);  // the screen settles
      const std::string typed = session.screenText();
      EXPECT_NE(typed.find(c.shown), std::string::npos) << typed;

      session.resize(30, 12);
      std::this_thread::sleep_for(200ms);
      session.resize(1, 24);
      EXPECT_TRUE(session.waitUntil([&](const std::string& s) { return s == typed; }, 5s))
          << "after the keys:\n" << typed << "after a full redraw:\n" << session.screenText();
    }
  }
}

}  // namespace
}  // namespace App
