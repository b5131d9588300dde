/*
 * Follows the results of a run through the state: applyRunResult fills the spine list, the
 * selection moves in it, Enter opens the paths of the selected group, and the selection moves
 * there. Each step takes a state and returns a new one, so earlier states can be compared with
 * later ones. The lists share their rows with the cluster, which the tests check by address. The
 * last tests cover the text and drawing of a spine row.
 */
#include "Interface/Lanternfall/ResultLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixtures.h"
#include "Core/Show.h"
#include "Interface/Lanternfall/Dispatch.h"
#include "Interface/Lanternfall/ResultSamples.h"

namespace Interface::Lanternfall {
namespace {

using Core::ratio;
using testing::group;
using testing::result;

// Both help texts begin right after a count, so an expected status is the counts followed by one
// of them, as in "20 paths in 4" and the rest.
const std::string kAfterRunHelp =
    " spine groups  |  Arrows: navigate  Enter: select  w: weights  l: log  Esc: back  q: quit";
const std::string kPathHelp = " paths  |  Arrows: navigate  Esc: back  q: quit";

AppState startState() {
  Config::UserConfig config = Config::defaultConfig();
  config.budgetTickets = 51251;
  return initialAppState(config, Core::Budget{51251});
}

// Numbers the entries from 0 in buffer order; the prefix tells old entries from new ones after
// they are merged.
std::vector<Log::LogMsg> numberedEntries(int count, const std::string& prefix) {
  std::vector<Log::LogMsg> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back(Log::LogMsg{Log::Severity::Debug, Log::Audience::Developer,
                                  Log::Component::Engine, prefix + std::to_string(i)});
  }
  return entries;
}

std::vector<std::string> messages(const std::vector<Log::LogMsg>& entries) {
  std::vector<std::string> texts;
  for (const Log::LogMsg& entry : entries) texts.push_back(entry.lmMessage);
  return texts;
}

// Spine groups have no equality: compare the printable rows.
void expectSameSpineList(const SpineGroupList& actual, const SpineGroupList& expected) {
  EXPECT_EQ(Core::show(actual.rows()), Core::show(expected.rows()));
  EXPECT_EQ(actual.selected(), expected.selected());
  EXPECT_EQ(actual.name(), expected.name());
  EXPECT_EQ(actual.itemHeight(), expected.itemHeight());
}

// Four groups of 8, 6, 4 and 2 paths.
Engine::ClusteredResult fourGroups() {
  // The sizes all differ, so the length of an opened path list shows which group it came from.
  // They add up to the 20 paths of the expected status.
  return result({group(1, 8), group(2, 6), group(4, 4), group(8, 2)});
}

// The screen is set by hand because applyRunResult leaves it as it was.
AppState afterRun(const Engine::ClusteredResult& run = fourGroups()) {
  AppState state = applyRunResult(startState(), run, numberedEntries(3, "run "));
  state.asScreen = Screen::SpineScreen;
  return state;
}

// Enter on the spine-group screen, as the program's event handler takes it.
AppState pressEnter(const AppState& state) {
  // The event goes through the program's dispatcher, so the screen and selection in the state
  // decide what Enter does. The store lives in memory, and the function among the services returns
  // its state unchanged, so no engine run can take place here.
  testing::MemoryConfigStore store;
  const AppServices services{store, [](AppState unchanged) { return unchanged; }};
  const Terminal::Event enter = Terminal::keyEvent(Terminal::Key::of(Terminal::KeyKind::Enter));
  return handleAppEvent(enter, state, services).state;
}

TEST(ApplyRunResult, ListsTheGroupsWithTheFirstSelectedAndReportsTheCounts) {
  AppState before = startState();
  before.asScreen = Screen::WeightScreen;
  const Engine::ClusteredResult run = fourGroups();
  const AppState after = applyRunResult(before, run, numberedEntries(3, "run "));

  ASSERT_TRUE(after.asCluster.has_value());
  EXPECT_EQ(Core::show(*after.asCluster), Core::show(run));
  EXPECT_EQ(after.asSpineList.name(), Name::SpineList);
  // The height of 3 is checked again after moves and on an empty list, as a rebuilt list must not
  // lose it.
  EXPECT_EQ(after.asSpineList.itemHeight(), 3);
  EXPECT_EQ(after.asSpineList.size(), 4u);
  EXPECT_EQ(after.asSpineList.selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(Core::show(after.asSpineList.rows()), Core::show(run.crGroups));
  EXPECT_EQ(after.asPathList, emptyPathList());
  EXPECT_EQ(after.asStatus, "20 paths in 4" + kAfterRunHelp);
  EXPECT_EQ(messages(after.asLogBuffer), messages(numberedEntries(3, "run ")));
  // The screen and every field the run does not name stay.
  EXPECT_EQ(after.asScreen, Screen::WeightScreen);
  EXPECT_EQ(after.asConfig, before.asConfig);
  EXPECT_EQ(after.asBudgetDraft, before.asBudgetDraft);
}

// A run that found nothing still sets the cluster; having no groups is different from having had
// no run.
TEST(ApplyRunResult, AResultWithoutGroupsGivesAnEmptyUnselectedList) {
  const AppState after = applyRunResult(startState(), result({}), {});
  ASSERT_TRUE(after.asCluster.has_value());
  EXPECT_EQ(after.asSpineList.size(), 0u);
  EXPECT_FALSE(after.asSpineList.selected().has_value());
  EXPECT_EQ(after.asSpineList.itemHeight(), 3);
  EXPECT_EQ(after.asStatus, "0 paths in 0" + kAfterRunHelp);
}

TEST(ApplyRunResult, ANewRunEmptiesThePathListAndSelectsTheFirstGroupAgain) {
  AppState state = moveSpineSelection(afterRun(), +1);
  state = pressEnter(state);
  // Makes sure that there is an open path list for the next run to empty: the second group has 6
  // paths.
  ASSERT_EQ(state.asPathList.size(), 6u);
  state = applyRunResult(state, fourGroups(), {});
  EXPECT_EQ(state.asPathList, emptyPathList());
  EXPECT_EQ(state.asSpineList.selected(), std::optional<std::size_t>(0));
}

// Entries in the buffer before the run, entries the run adds, and how many remain, which is their
// sum but at most 50.
struct BufferCase {
  int before;
  int added;
  std::size_t kept;
};

TEST(ApplyRunResult, PutsTheRunsEntriesFirstAndKeepsFifty) {
  // With 49 and 3 the two oldest entries drop out. With 10 and 60 the new entries alone pass the
  // limit, so the last ten of them go too and no old one stays.
  const BufferCase cases[] = {{0, 3, 3}, {47, 3, 50}, {49, 3, 50}, {50, 3, 50}, {10, 60, 50}};
  for (const BufferCase& c : cases) {
    AppState state = startState();
    state.asLogBuffer = numberedEntries(c.before, "old ");
    const std::vector<Log::LogMsg> added = numberedEntries(c.added, "new ");
    const AppState after = applyRunResult(state, result({}), added);

    // Built the way the buffer should be: the run's entries first, the old ones behind them, then
    // cut from the end.
    std::vector<Log::LogMsg> expected = added;
    expected.insert(expected.end(), state.asLogBuffer.begin(), state.asLogBuffer.end());
    expected.resize(c.kept);
    EXPECT_EQ(messages(after.asLogBuffer), messages(expected)) << c.before << " + " << c.added;
  }
}

TEST(SpineSelection, MovesByOneAndStopsAtBothEnds) {
  AppState state = afterRun();
  const std::string status = state.asStatus;
  state = moveSpineSelection(state, -1);
  EXPECT_EQ(state.asSpineList.selected(), std::optional<std::size_t>(0));
  state = moveSpineSelection(state, +1);
  EXPECT_EQ(state.asSpineList.selected(), std::optional<std::size_t>(1));
  // From index 1 five steps would lead to 6; the selection stops at 3, the last of four groups.
  for (int i = 0; i < 5; ++i) state = moveSpineSelection(state, +1);
  EXPECT_EQ(state.asSpineList.selected(), std::optional<std::size_t>(3));
  EXPECT_EQ(state.asScreen, Screen::SpineScreen);
  EXPECT_EQ(state.asStatus, status);
  EXPECT_EQ(state.asSpineList.itemHeight(), 3);
}

// With no rows there is no index to stop at, so moving either way must leave the selection unset.
TEST(SpineSelection, AnEmptyListStaysEmpty) {
  const AppState state = afterRun(result({}));
  const AppState moved = moveSpineSelection(moveSpineSelection(state, +1), -1);
  EXPECT_EQ(moved.asSpineList.size(), 0u);
  EXPECT_FALSE(moved.asSpineList.selected().has_value());
}

TEST(SpineScreenEnter, ShowsThePathsOfTheSelectedGroupWithTheFirstSelected) {
  // Two moves select index 2, the group with 4 paths.
  const AppState spine = moveSpineSelection(moveSpineSelection(afterRun(), +1), +1);
  const AppState paths = pressEnter(spine);
  // A second, separately built result, so the rows are compared here by value and not by address.
  const Engine::ClusteredResult groups = fourGroups();
  const Engine::SpineGroup& third = groups.crGroups[2];
  EXPECT_EQ(paths.asScreen, Screen::PathScreen);
  EXPECT_EQ(paths.asPathList.name(), Name::PathList);
  EXPECT_EQ(paths.asPathList.itemHeight(), 1);
  EXPECT_EQ(paths.asPathList.rows(), *third.sgPaths);
  EXPECT_EQ(paths.asPathList.selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(paths.asStatus, "4" + kPathHelp);
  // Opening a group must leave the spine list and its selection alone, as going back shows them
  // again.
  expectSameSpineList(paths.asSpineList, spine.asSpineList);
}

// The lists hold the result's rows, never copies of them; a state taken
// before keeps what it showed.
TEST(SpineScreenEnter, TheListsShareTheResultsRowsAndEarlierStatesKeepTheirs) {
  const AppState spine = moveSpineSelection(afterRun(), +1);
  ASSERT_TRUE(spine.asCluster);
  // Equal addresses prove that the list and the cluster use one block of groups, even though the
  // state has been passed through a move since the run.
  EXPECT_EQ(&spine.asSpineList.rows(), &*spine.asCluster->crGroups);

  const AppState second = pressEnter(spine);
  EXPECT_EQ(&second.asPathList.rows(), &*spine.asSpineList.rows()[1].sgPaths);

  const AppState first = pressEnter(moveSpineSelection(second, -1));
  EXPECT_EQ(&first.asPathList.rows(), &*spine.asCluster->crGroups[0].sgPaths);
  // Opening another group gives a new state with its own path list; this earlier one still shows
  // the 6 paths of the second group.
  EXPECT_EQ(second.asPathList.size(), 6u);
  EXPECT_EQ(first.asPathList.size(), 8u);
}

// Enter on an empty list must not reach for a group that is not there: it reports in the status
// line and stays on the same screen.
TEST(SpineScreenEnter, WithoutASelectedGroupOnlyTheStatusChanges) {
  const AppState state = afterRun(result({}));
  const AppState after = pressEnter(state);
  EXPECT_EQ(after.asStatus, "No spine selected");
  EXPECT_EQ(after.asScreen, Screen::SpineScreen);
  expectSameSpineList(after.asSpineList, state.asSpineList);
  EXPECT_EQ(after.asPathList, state.asPathList);
}

// The path list shares the block of paths of the group it shows, whether the
// spine list holds the group or not.
TEST(ShowGroupPaths, ThePathListSharesTheGroupsPaths) {
  const AppState spine = afterRun();
  // Refers to a row inside the state that is passed along with it, which is how a group from the
  // list itself is opened.
  const Engine::SpineGroup& second = spine.asSpineList.rows()[1];
  const AppState paths = showGroupPaths(spine, second);
  EXPECT_EQ(&paths.asPathList.rows(), &*second.sgPaths);
  EXPECT_EQ(paths.asPathList.size(), 6u);
  const Engine::SpineGroup alone = group(16, 3);
  // The returned state is a temporary that ends with this statement, but the address stays valid
  // because alone holds the same block of paths.
  EXPECT_EQ(&showGroupPaths(spine, alone).asPathList.rows(), &*alone.sgPaths);
}

TEST(ShowGroupPaths, AGroupWithoutPathsOpensAnEmptyList) {
  // A group can exist with no paths in it; opening it still changes the screen and reports a count
  // of 0.
  Engine::SpineGroup empty = group(3, 0);
  const AppState after = showGroupPaths(afterRun(), empty);
  EXPECT_EQ(after.asScreen, Screen::PathScreen);
  EXPECT_EQ(after.asPathList, emptyPathList());
  EXPECT_EQ(after.asStatus, "0" + kPathHelp);
}

TEST(PathSelection, MovesByOneStopsAtTheEndsAndReopeningStartsAtTheTop) {
  AppState state = pressEnter(afterRun());  // 8 paths
  state = movePathSelection(state, -1);
  EXPECT_EQ(state.asPathList.selected(), std::optional<std::size_t>(0));
  // Ten steps over 8 paths must stop at index 7.
  for (int i = 0; i < 10; ++i) state = movePathSelection(state, +1);
  EXPECT_EQ(state.asPathList.selected(), std::optional<std::size_t>(7));
  EXPECT_EQ(state.asScreen, Screen::PathScreen);
  EXPECT_EQ(state.asStatus, "8" + kPathHelp);

  // The path list still has index 7 selected at this point, so the check below shows that Enter
  // starts the selection afresh.
  state.asScreen = Screen::SpineScreen;  // Esc
  state = pressEnter(state);
  EXPECT_EQ(state.asPathList.selected(), std::optional<std::size_t>(0));
}

// The number of paths in the group, its best score before rounding, and the expected row.
struct SpineRowCase {
  std::size_t paths;
  Core::Rational best;
  std::string text;
};

// The count and the word "paths" are padded or cut to ten characters, then two spaces and the
// score follow. "1234 paths" fills the field exactly, and "12345 paths" loses its last letter. The
// score rounds ties to even, so 20458.5 shows as 20458g.
TEST(SpineRowText, CountFieldOfTenThenTheRoundedBestScore) {
  const SpineRowCase cases[] = {
      {7, 100, "7 paths     100g best"},
      {12, ratio(40917, 2), "12 paths    20458g best"},
      {3, ratio(7, 2), "3 paths     4g best"},
      {3, ratio(5, 2), "3 paths     2g best"},
      {3, ratio(-3, 2), "3 paths     -2g best"},
      {1234, 0, "1234 paths  0g best"},
      {12345, 9, "12345 path  9g best"},
  };
  for (const SpineRowCase& c : cases) {
    EXPECT_EQ(spineRowText(group(1, c.paths, c.best)), c.text);
  }
}

TEST(DrawSpineRow, SelectedRowsUseTheSelectedAttributeOverTheTextOnly) {
  const Engine::SpineGroup row = group(1, 7, 100);
  // The function lets the helper draw the same group both selected and unselected against one
  // expected text.
  testing::expectRowLine([&](bool selected) { return drawSpineRow(0, selected, row); },
                         "7 paths     100g best");
}

}  // namespace
}  // namespace Interface::Lanternfall
