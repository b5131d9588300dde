/*
 * Draws the budget screen into a buffer and compares it cell by cell, after checking the text of
 * its lines on their own. The state supplies two separate values, the current budget and the typed
 * draft, and the box takes its width from its longest line up to a limit. Borders read as '#' in
 * the compared rows.
 */
#include <gtest/gtest.h>

#include "ActionFixtures.h"
#include "Builder/Lanternfall/Manual.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/BudgetScreen.h"
#include "Interface/Lanternfall/Texts.h"

using namespace Interface::Lanternfall;
using namespace Interface::Lanternfall::testing;

namespace {

// The draft is set apart from the budget, so a test can show a half-typed number beside the
// current one.
AppState budgetState(std::uint32_t budget, const std::string& draft) {
  AppState state = onScreen(startState(budget), Screen::BudgetScreen);
  state.asBudgetDraft = draft;
  return state;
}

}  // namespace

TEST(BudgetScreen, LinesOfTheBudgetAndTheDraft) {
  EXPECT_EQ(currentBudgetLine(Core::Budget{51251}), "  Current: 51251 shinies");
  EXPECT_EQ(currentBudgetLine(Core::Budget{0}), "  Current: 0 shinies");
  EXPECT_EQ(newBudgetLine("51251"), "  New budget: 51251");
  EXPECT_EQ(newBudgetLine(""), "  New budget: _");
  EXPECT_EQ(maxBudgetLine,
            "  Max:     " + std::to_string(Builder::Lanternfall::lfTotalCost) + " shinies");
}

TEST(BudgetScreen, BoxOfSevenLinesWithTheDraftHighlighted) {
  Terminal::Buffer out = renderAt(drawBudgetScreen(budgetState(51251, "4")), 80, 12);
  // The box is 63 columns wide: 61 for the longest line, the key help, and two for the borders.
  // The 8-column title leaves 55 border cells, split 27 and 28, with the odd one on the right.
  EXPECT_EQ(asciiRow(out, 0).substr(0, 64),
            std::string(27, '#') + " Budget " + std::string(28, '#') + " ");
  Lines expected = {
      "",
      "  Current: 51251 shinies",
      "  Max:     67251 shinies",
      "",
      "  New budget: 4",
      "",
      "  Type digits, Enter: confirm, Esc: cancel, Backspace: delete",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string inner = expected[i];
    inner.resize(61, ' ');
    EXPECT_EQ(asciiRow(out, static_cast<int>(i) + 1), "#" + inner + "#" + std::string(17, ' '));
  }
  EXPECT_EQ(asciiRow(out, 8).substr(0, 64), std::string(63, '#') + " ");
  EXPECT_EQ(asciiRow(out, 9), std::string(80, ' '));
  // The highlight covers the new-budget line's own text only.
  EXPECT_EQ(nameAt(out, {5, 1}), "tree.selected");
  // The 14-column label and one digit fill columns 1 to 15, so column 16 is the first without the
  // highlight.
  EXPECT_EQ(nameAt(out, {5, 15}), "tree.selected");
  EXPECT_EQ(nameAt(out, {5, 16}), "");
  EXPECT_EQ(nameAt(out, {2, 1}), "");
  EXPECT_EQ(out.at(5, 1).attr.background, Terminal::Color::BrightWhite);
}

TEST(BudgetScreen, EmptyDraftShowsAnUnderscore) {
  Terminal::Buffer out = renderAt(drawBudgetScreen(budgetState(0, "")), 80, 12);
  EXPECT_EQ(asciiRow(out, 2).substr(0, 21), "#  Current: 0 shinies");
  EXPECT_EQ(asciiRow(out, 5).substr(0, 17), "#  New budget: _ ");
}

TEST(BudgetScreen, LongDraftsWidenTheBoxUpToItsLimit) {
  struct Case {
    std::size_t digits;
    int boxWidth;
  } cases[] = {{50, 66}, {56, 72}, {57, 72}, {90, 72}};
  // The width is 14 for the label, the digits and 2 for the borders: 50 digits give 66 and 56 give
  // 72. From 57 on the box stays at 72 and the text is cut to 70 columns.
  for (const Case& c : cases) {
    std::string draft(c.digits, '7');
    Terminal::Buffer drawn = drawBudgetScreen(budgetState(51251, draft))
                                 .draw(Terminal::Context{100, 20, {}});
    EXPECT_EQ(drawn.width(), c.boxWidth) << c.digits;
    EXPECT_EQ(drawn.height(), 9) << c.digits;
    std::string row = asciiRow(drawn, 5);
    EXPECT_EQ(row.back(), '#') << c.digits;  // cut at the border
    EXPECT_EQ(row.substr(1, std::min<std::size_t>(14 + c.digits, 70)),
              ("  New budget: " + draft).substr(0, 70)) << c.digits;
  }
}

TEST(BudgetScreen, SmallConsoleCutsTheBox) {
  // Three rows leave room for one line between the borders, the blank first one. The bottom border
  // is kept.
  Terminal::Buffer out = renderAt(drawBudgetScreen(budgetState(51251, "51251")), 10, 3);
  EXPECT_EQ(asciiRow(out, 0), "# Budget #");
  EXPECT_EQ(asciiRow(out, 1), "#        #");
  EXPECT_EQ(asciiRow(out, 2), "##########");
}
