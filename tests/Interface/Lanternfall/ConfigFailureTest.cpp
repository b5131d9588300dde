/*
 * Feeds failure texts through the helpers that turn them into a status line and log entries, then
 * checks the application state that results. Only the first line of a failure goes to the status,
 * while its non-empty lines go to the log, newest first, so the last line of a failure stands in
 * front. The log tests also draw the panel and apply a later run, since both depend on that order.
 */
#include "Interface/Lanternfall/ConfigFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixtures.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/WeightLogScreens.h"
#include "ResultSamples.h"

namespace Interface::Lanternfall {
namespace {

using testing::configError;
using testing::startState;

const std::string kHelp =
    "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";

// "line 1\nline 2\n..." up to `count`.
std::string numberedLines(int count) {
  // The last line ends in a newline too, so numberedLines(40) holds exactly 40 non-empty lines and
  // nothing after them.
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Keeps the order of the entries but drops severity, audience and component, so a test that uses
// it has to check those separately.
std::vector<std::string> messages(const std::vector<Log::LogMsg>& entries) {
  std::vector<std::string> texts;
  for (const Log::LogMsg& entry : entries) texts.push_back(entry.lmMessage);
  return texts;
}

// The line ends at the first newline and loses one colon at most: "two colons::" becomes "two
// colons:". An empty first line gives an empty result; the text after it is not searched for a
// better one.
TEST(ConfigFailure, FirstLineWithoutATrailingColon) {
  struct Case {
    std::string failure;
    std::string line;
  } cases[] = {
      {"Config file has errors:\n/c/UserConfig.hs:3:1: error:\n    parse error\n",
       "Config file has errors"},
      {"/c/UserConfig.hs: openFile: Is a directory", "/c/UserConfig.hs: openFile: Is a directory"},
      {"two colons::\nrest", "two colons:"},
      {"a colon inside: only\n", "a colon inside: only"},
      {"", ""},
      {"\nafter an empty first line", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(firstFailureLine(c.failure), c.line) << c.failure;
}

// The leads end in a colon and a space because the first failure line is appended to them
// directly.
TEST(ConfigFailure, BudgetLeads) {
  EXPECT_EQ(budgetNotSavedLead("set", 777),
            "Budget set to 777 shinies for this session, but not saved: ");
  EXPECT_EQ(budgetNotSavedLead("corrected", 51251),
            "Budget corrected to 51251 shinies for this session, but not saved: ");
  EXPECT_EQ(configNotLoadedLead, "Configuration not loaded, built-in settings in use: ");
}

TEST(ConfigFailure, OneErrorEntryPerNonEmptyLineAndAtMostForty) {
  std::vector<std::string> forty = messages(failureLogEntries(numberedLines(40)));
  std::vector<std::string> firstThirtyNine(forty.begin(), forty.begin() + 39);
  // Expected entries for a text over the limit: 39 lines and one closing note, 40 in all. The note
  // replaces the fortieth line, so 41 lines give "2 more" (40 and 41) and 100 lines give 61.
  auto withRest = [&](const std::string& rest) {
    std::vector<std::string> lines = firstThirtyNine;
    lines.push_back(rest);
    return lines;
  };
  struct Case {
    std::string failure;
    std::vector<std::string> entries;
  } cases[] = {
      {"", {}},
      {"\n\n", {}},
      {"only line", {"only line"}},
      {"Config file has errors:\n\n  x.hs:3:1: error:\n    parse error\n",
       {"Config file has errors:", "  x.hs:3:1: error:", "    parse error"}},
      {numberedLines(40), forty},
      {numberedLines(41), withRest("\u2026 and 2 more lines")},
      {numberedLines(100), withRest("\u2026 and 61 more lines")},
      // Empty lines count for nothing, not even towards the limit.
      {"\n\n\n" + numberedLines(40) + "\n\n", forty},
  };
  // The expected lists come from the function under test itself, so its result for 40 lines is
  // pinned here before the cases rely on it.
  ASSERT_EQ(forty.size(), 40u);
  EXPECT_EQ(forty.back(), "line 40");
  for (const Case& c : cases) {
    std::vector<Log::LogMsg> entries = failureLogEntries(c.failure);
    EXPECT_EQ(messages(entries), c.entries) << c.failure;
    // Compares whole entries, so the closing note must carry the same severity, audience and
    // component as the copied lines.
    for (const Log::LogMsg& entry : entries) EXPECT_EQ(entry, configError(entry.lmMessage));
  }
}

TEST(ConfigFailure, ReportSetsTheStatusAndPutsTheLinesInFrontOfTheLog) {
  AppState state = startState();
  // The buffer is ordered newest first, which is why "newer" comes before "older".
  state.asLogBuffer = {
      {Log::Severity::Debug, Log::Audience::Developer, Log::Component::Engine, "newer"},
      {Log::Severity::Debug, Log::Audience::Developer, Log::Component::Engine, "older"}};
  // Three of the four lines are non-empty, so the log grows from 2 to 5 entries, and "first:"
  // loses its colon in the status only.
  AppState reported = reportConfigFailure(state, "Lead: ", "first:\n  second\n\nthird\n");
  EXPECT_EQ(reported.asStatus, "Lead: first  |  " + kHelp);
  EXPECT_EQ(reported.asLogBuffer.size(), 5u);

  // The panel lists the buffer oldest first: the failure in its own order
  // below what the log held before.
  Terminal::Buffer out = testing::renderAt(drawLogPanel(reported.asLogBuffer), 40, 10);
  const std::vector<std::string> expected = {
      "#[D] engine  older   #", "#[D] engine  newer   #", "#[E] config  first:  #",
      "#[E] config    second#", "#[E] config  third   #"};
  // Rows are compared from 1 on, hence the shift by one into the expected list. The longest entry,
  // "  second", reaches right up to the border at column 22.
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(testing::asciiRow(out, row).substr(0, 22), expected[row - 1]) << row;
  }

  // Nothing but the status line and the log changes.
  EXPECT_EQ(reported.asConfig, state.asConfig);
  EXPECT_EQ(reported.asBudget, state.asBudget);
  EXPECT_EQ(reported.asScreen, state.asScreen);
  EXPECT_EQ(reported.asBudgetDraft, state.asBudgetDraft);
}

TEST(ConfigFailure, TheLoggedLinesSurviveTheNextRunsCut) {
  AppState reported = reportConfigFailure(startState(), "Lead: ", numberedLines(100));
  ASSERT_EQ(reported.asLogBuffer.size(), 40u);
  // The front is the newest entry, so the closing note stands there and the first line of the
  // failure is the oldest, at the back.
  EXPECT_EQ(reported.asLogBuffer.front().lmMessage, "\u2026 and 61 more lines");
  EXPECT_EQ(reported.asLogBuffer.back().lmMessage, "line 1");

  // The entries of a run are handed over newest first as well. With 40 + 3 = 43 entries the log
  // stays below its limit of 50, so the failure is still complete.
  AppState run = applyRunResult(reported, testing::result({}),
                                {configError("run 3"), configError("run 2"), configError("run 1")});
  ASSERT_EQ(run.asLogBuffer.size(), 43u);
  EXPECT_EQ(run.asLogBuffer.back().lmMessage, "line 1");

  // A full log keeps its 50 newest entries: the failure's 40 and ten before.
  AppState full = startState();
  full.asLogBuffer.assign(50, configError("old"));
  // 45 lines shrink to 39 and a note, 40 entries. They fill the indexes 0 to 39, and the old
  // entries start at 40.
  AppState again = reportConfigFailure(full, "Lead: ", numberedLines(45));
  ASSERT_EQ(again.asLogBuffer.size(), 50u);
  EXPECT_EQ(again.asLogBuffer[39].lmMessage, "line 1");
  EXPECT_EQ(again.asLogBuffer[40].lmMessage, "old");
}

}  // namespace
}  // namespace Interface::Lanternfall
