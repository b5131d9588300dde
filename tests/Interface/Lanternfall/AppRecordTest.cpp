/*
 * Plays scripted key events through the assembled application and checks the final state, the
 * saves and the recorded frames. Start-up runs on the same store that the application later saves
 * to, so the saves of both collect in one list. The second test calls the application's callbacks
 * directly on a start state, without the event loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixtures.h"
#include "Interface/Lanternfall/StartUp.h"
#include "Interface/TUI/TreeAttrs.h"
#include "ScriptedClock.h"
#include "Terminal/App.h"
#include "Terminal/ScriptedConsole.h"

namespace Interface::Lanternfall {
namespace {

using Terminal::Event;
using Terminal::Key;
using Terminal::KeyKind;

Event plain(KeyKind kind) { return Terminal::keyEvent(Key::of(kind)); }
Event ch(char32_t c) { return Terminal::keyEvent(Key::character(c)); }

// Searching backwards from position 0 can match only at the very start of a line, so text further
// in does not count.
bool frameHasLineStartingWith(const std::vector<std::string>& frame, const std::string& text) {
  for (const std::string& line : frame) {
    if (line.rfind(text, 0) == 0) return true;
  }
  return false;
}

TEST(AppRecord, RunsAWholeSessionFromStartUpToQuit) {
  testing::MemoryConfigStore store;
  store.stored = testing::configWithBudget(33200);
  testing::ScriptedClock clock({0, 1000000000});
  Terminal::App<AppState> app = lanternfallApp(store, clock);
  AppState start = startUp(store);
  ASSERT_EQ(store.saves.size(), 1u);  // the corrected budget

  Terminal::testing::RecordingScreen screen({100, 40});
  // Tab runs the engine and the two Escapes end on the tree screen; b opens the budget, Delete
  // empties the draft, and 4, 2, Enter confirm 42. If the b after q were handled, the session
  // would end on the budget screen.
  Terminal::testing::ScriptedEvents events({ch(U'\t'), ch(U'l'), plain(KeyKind::Esc),
                                            plain(KeyKind::Esc), ch(U'b'), plain(KeyKind::Delete),
                                            ch(U'4'), ch(U'2'), plain(KeyKind::Enter), ch(U'q'),
                                            ch(U'b')});
  AppState last = Terminal::runApp(app, start, events, screen);

  EXPECT_EQ(last.asScreen, Screen::InputScreen);
  EXPECT_EQ(last.asBudget, Core::Budget{42});
  ASSERT_TRUE(last.asCluster.has_value());
  EXPECT_EQ(last.asLogBuffer.size(), 3u);
  // Start-up made the first save, so index 1 is the confirmed draft.
  ASSERT_EQ(store.saves.size(), 2u);
  EXPECT_EQ(store.saves[1].budgetTickets, 42u);
  // The first drawing, then one after every event before q; q is not redrawn
  // and nothing after it is handled.
  EXPECT_EQ(screen.shown.size(), 10u);
  for (const auto& cursor : screen.cursors) EXPECT_FALSE(cursor.has_value());
  EXPECT_TRUE(frameHasLineStartingWith(screen.shown.front(),
                                       std::string(treeScreenHelp)));
  EXPECT_TRUE(frameHasLineStartingWith(screen.shown.back(), "Budget set to 42 shinies."));
}

TEST(AppRecord, StartEventLeavesTheStateAndTheMapIsTheDefault) {
  testing::MemoryConfigStore store;
  testing::ScriptedClock clock({0});
  Terminal::App<AppState> app = lanternfallApp(store, clock);
  AppState start = testing::startState();
  start.asStatus = "kept";
  EXPECT_EQ(app.startEvent(start).asStatus, "kept");
  EXPECT_FALSE(app.chooseCursor(start).has_value());
  EXPECT_EQ(app.draw(start).size(), 1u);
  for (const char* name : {"tree.claimed", "tree.selected", "tree.status"}) {
    Terminal::AttrName attr{name};
    EXPECT_EQ(app.attrMap(start).lookup(attr), TUI::defaultAttrMap().lookup(attr)) << name;
  }
}

}  // namespace
}  // namespace Interface::Lanternfall
