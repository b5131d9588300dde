/*
 * Draws the weight panel and the developer log panel and compares their rows, sizes and attribute
 * names with the expected text. The weight tests pass a reward configuration and a focus index
 * straight to the drawing, while the log tests pass a message buffer, in part one filled by
 * repeated runs. That buffer holds the newest message first and the panel shows the oldest first,
 * so expected rows read in reverse.
 */
#include <gtest/gtest.h>

#include "ActionFixtures.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "Interface/Lanternfall/WeightLogScreens.h"
#include "ResultSamples.h"

using namespace Interface::Lanternfall;
using namespace Interface::Lanternfall::testing;
using Core::Rational;

namespace {

// A fresh copy for each call, so a test can change its settings without touching another's.
Config::RewardConfig defaults() { return Config::defaultConfig().rewardConfig; }

// The content lines of a bordered panel, without the border columns.
Lines innerLines(const Terminal::Buffer& out, int rows, int innerWidth) {
  // Row 0 is the top border, so content starts at row 1, and column 0 is skipped as the left
  // border.
  Lines lines;
  for (int r = 1; r <= rows; ++r) {
    lines.push_back(asciiRow(out, r).substr(1, static_cast<std::size_t>(innerWidth)));
  }
  return lines;
}

// Shown in the log panel as "[D] engine  " followed by the message.
Log::LogMsg developer(const std::string& message) {
  return {Log::Severity::Debug, Log::Audience::Developer, Log::Component::Engine, message};
}

Log::LogMsg user(const std::string& message) {
  return {Log::Severity::Info, Log::Audience::User, Log::Component::Interface, message};
}

}  // namespace

// The panel is 29 columns wide, which cuts the title to the 27 inside the border. Its 16 content
// rows are the 13 weights and 3 separators, the latter at positions 1, 8 and 11 of the list below.
TEST(WeightScreen, DefaultPanelWithTheFirstRowFocused) {
  Terminal::Buffer out = renderAt(drawWeightPanel(defaults(), 0), 40, 20);
  EXPECT_EQ(asciiRow(out, 0).substr(0, 30), "# Weights  (+/- adjust  Ente# ");
  EXPECT_EQ(asciiRow(out, 17).substr(0, 30), std::string(29, '#') + " ");
  const std::string sep = "  -------------------------";
  Lines lines = innerLines(out, 16, 27);
  // A row's text has 21 characters, so six blanks fill it up to the inner width.
  ASSERT_EQ(lines[0], "> XP Coeff   20.0    " + std::string(6, ' '));
  Lines labels;
  for (const std::string& line : lines) labels.push_back(line.substr(0, 11));
  EXPECT_EQ(labels, (Lines{"> XP Coeff ", sep.substr(0, 11), "  Alliance ", "  Horde    ",
                           "  Undead   ", "  Blackrock", "  Cenarion ", "  Beast    ",
                           sep.substr(0, 11), "  Leader   ", "  AE Value ", sep.substr(0, 11),
                           "  BRB Value", "  ROM Value", "  StarTome ", "  GemXPCof "}));
  EXPECT_EQ(lines[1], sep);
  EXPECT_EQ(lines[15], "  GemXPCof   20.0    " + std::string(6, ' '));
  // The focused row's highlight covers its 21 characters; separators are locked.
  EXPECT_EQ(nameAt(out, {1, 1}), "tree.selected");
  EXPECT_EQ(nameAt(out, {1, 21}), "tree.selected");
  EXPECT_EQ(nameAt(out, {1, 22}), "");
  EXPECT_EQ(nameAt(out, {3, 1}), "tree.normal");
  // Unlike a weight row, a separator carries its attribute right to the last inner column.
  EXPECT_EQ(nameAt(out, {2, 27}), "tree.locked");
}

// The index counts weights without the separators, so AE Value is 8 here although it is drawn on
// row 11. A text is two columns of marker, nine of label, two blanks and eight of value, which is
// why 1234567.0 loses its last digit. Horde reads 1.0 because its entry was erased.
TEST(WeightScreen, RowTextsForFocusAndValues) {
  Config::RewardConfig rc = defaults();
  rc.rcFactionWeights.erase(Core::Tag::Horde);
  rc.rcAEValue = Rational(1, 5);
  rc.rcBRBValue = Rational(1234567);
  rc.rcStarTomeValue = Rational(1, 10);
  rc.rcRareOMaticValue = Rational(0);
  struct Case {
    std::int64_t focus;
    int index;
    const char* text;
  } cases[] = {
      {12, 12, "> GemXPCof   20.0    "},
      {12, 0, "  XP Coeff   20.0    "},
      {0, 2, "  Horde      1.0     "},
      {0, 8, "  AE Value   0.2     "},
      {0, 11, "  StarTome   0.1     "},
      {0, 10, "  ROM Value  0.0     "},
      {0, 9, "  BRB Value  1234567."},
      {13, 0, "  XP Coeff   20.0    "},
      {-1, 12, "  GemXPCof   20.0    "},
  };
  for (const Case& c : cases) {
    std::string text = weightRowText(rc, c.focus, c.index);
    EXPECT_EQ(text.size(), 21u);
    EXPECT_EQ(text, c.text) << c.index;
  }
}

// 13 is one past the last weight; the panel must draw normally and simply mark nothing.
TEST(WeightScreen, FocusOutsideTheRowsMarksNoRow) {
  Terminal::Buffer out = renderAt(drawWeightPanel(defaults(), 13), 40, 20);
  for (int r = 1; r <= 16; ++r) {
    EXPECT_NE(asciiRow(out, r)[1], '>') << r;
    EXPECT_NE(nameAt(out, {r, 1}), "tree.selected") << r;
  }
}

TEST(LogScreen, EmptyOrUserOnlyBufferShowsTheEmptyLogLine) {
  for (const auto& buffer : {std::vector<Log::LogMsg>{}, std::vector<Log::LogMsg>{user("a")}}) {
    // Drawn directly instead of through renderAt, so the panel's own size can be checked: it is as
    // large as its content and does not fill the 100 by 10 offered.
    Terminal::Buffer drawn = drawLogPanel(buffer).draw(Terminal::Context{100, 10, {}});
    EXPECT_EQ(drawn.size(), (Terminal::Size{57, 3}));
    EXPECT_EQ(asciiRow(drawn, 1), "#  No developer log entries yet. Run engine first (Tab).#");
    EXPECT_EQ(asciiRow(drawn, 0),
              std::string(14, '#') + " Developer Log  (Esc: back) " + std::string(15, '#'));
  }
}

TEST(LogScreen, DeveloperEntriesOldestFirst) {
  std::vector<Log::LogMsg> buffer = {developer("third"), user("hidden"), developer("second"),
                                     developer("first")};
  // The user entry is dropped without leaving a gap. The widest text has 18 characters, so the 19
  // columns compared below include the right border.
  Terminal::Buffer out = renderAt(drawLogPanel(buffer), 60, 8);
  // As wide as its widest line.
  EXPECT_EQ(innerLines(out, 3, 19),
            (Lines{"[D] engine  first #", "[D] engine  second#", "[D] engine  third #"}));
  EXPECT_EQ(asciiRow(out, 4), std::string(20, '#') + std::string(40, ' '));
}

// Each run adds three messages, and its "enumerate" message is the oldest of them. 17 runs make
// 51, one more than the buffer keeps, so "enumerate 1" falls out and "cluster 1" becomes the top
// line.
TEST(LogScreen, SeventeenRunsKeepFiftyEntriesAndShowTheOldestAtTheTop) {
  AppState state = startState();
  for (int run = 1; run <= 17; ++run) {
    std::string n = std::to_string(run);
    state = applyRunResult(state, result({}),
                           {user("run " + n), developer("cluster " + n),
                            developer("enumerate " + n)});
  }
  ASSERT_EQ(state.asLogBuffer.size(), 50u);
  Terminal::Buffer drawn = drawLogPanel(state.asLogBuffer).draw(Terminal::Context{100, 100, {}});
  // 17 "cluster" and 16 "enumerate" lines remain, 33 in all, plus the two borders.
  EXPECT_EQ(drawn.height(), 35);
  EXPECT_EQ(asciiRow(drawn, 1).substr(0, 22), "#[D] engine  cluster 1");
  EXPECT_EQ(asciiRow(drawn, 2).substr(0, 24), "#[D] engine  enumerate 2");
  EXPECT_EQ(asciiRow(drawn, 33).substr(0, 24), "#[D] engine  cluster 17 ");

  // A console with fewer rows shows the oldest lines and cuts the rest.
  Terminal::Buffer small = renderAt(drawLogPanel(state.asLogBuffer), 20, 5);
  // At 20 columns there is room for 18 characters of text, so the run number is cut off. The
  // bottom border is still drawn on the last row.
  EXPECT_EQ(asciiRow(small, 1), "#[D] engine  cluste#");
  EXPECT_EQ(asciiRow(small, 3), "#[D] engine  cluste#");
  EXPECT_EQ(asciiRow(small, 4), std::string(20, '#'));
}

TEST(LogScreen, OpeningSetsTheScreenAndItsHelpOnly) {
  AppState state = onScreen(applyRunResult(startState(), result({group(1, 2)}), {}),
                            Screen::SpineScreen);
  AppState next = openLogScreen(state);
  EXPECT_EQ(next.asScreen, Screen::LogScreen);
  EXPECT_EQ(next.asStatus, "Developer log  |  Esc: back  q: quit");
  next.asScreen = state.asScreen;
  next.asStatus = state.asStatus;
  // The list selection, the log and the focused node must survive, so that leaving the log finds
  // the earlier screen as it was.
  EXPECT_EQ(next.asSpineList.selected(), state.asSpineList.selected());
  EXPECT_EQ(next.asLogBuffer, state.asLogBuffer);
  EXPECT_EQ(next.asFocusNode, state.asFocusNode);
}
