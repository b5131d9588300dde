/*
 * Checks how each screen's body and the status line share the console. A body shorter than the
 * console has the status line directly below it; otherwise the line takes the last row and the
 * body is cut, except that a long log may push it out. States come from applying sample results or
 * a real engine run, then choosing a screen and status. The last tests sweep many sizes to catch
 * failures at the panel edges.
 */
#include <gtest/gtest.h>

#include "ActionFixtures.h"
#include "DrawHelpers.h"
#include "Interface/Lanternfall/Compose.h"
#include "Interface/Lanternfall/EngineRun.h"
#include "Interface/Lanternfall/ResultLists.h"
#include "ResultSamples.h"
#include "Terminal/MeasureCheck.h"

using namespace Interface::Lanternfall;
using namespace Interface::Lanternfall::testing;

namespace {

// The status is set last, so it replaces whatever text the earlier steps left in the state.
AppState withStatus(AppState state, Screen screen, const std::string& status) {
  state = onScreen(std::move(state), screen);
  state.asStatus = status;
  return state;
}

// Two sample groups give the spine list rows to draw and a first group whose paths can be opened.
AppState afterRun() {
  return applyRunResult(startState(), result({group(0b11, 3), group(0b100, 1)}), {});
}

// Gives the first row that starts with STATUS, or -1 if none does. Bodies begin with a border in
// column 0, so their own text cannot be taken for the status line.
int statusRow(const Terminal::Buffer& out) {
  for (int r = 0; r < out.height(); ++r) {
    if (asciiRow(out, r).rfind("STATUS", 0) == 0) return r;
  }
  return -1;
}

}  // namespace

TEST(Compose, StatusLineStandsUnderEachScreensBody) {
  AppState run = afterRun();
  // The path screen needs a group's paths loaded first; choosing the screen alone would not fill
  // its list.
  AppState paths = showGroupPaths(run, run.asSpineList.rows()[0]);
  struct Case {
    Screen screen;
    AppState state;
    // The row equals the body's height: 26 lines and two borders put the status on row 28. The
    // spine and path panels stretch, so they leave it just the last row.
    int row;  // from 0, on a console of 100 x 40
  } cases[] = {
      {Screen::InputScreen, startState(), 28},   // 26 tree lines and the border
      {Screen::BudgetScreen, startState(), 9},
      {Screen::WeightScreen, startState(), 18},  // 16 lines and the border
      {Screen::LogScreen, startState(), 3},
      {Screen::SpineScreen, run, 39},            // the console's last row
      {Screen::PathScreen, paths, 39},
  };
  for (const Case& c : cases) {
    Terminal::Buffer out = renderAt(drawScreen(withStatus(c.state, c.screen, "STATUS")), 100, 40);
    EXPECT_EQ(statusRow(out), c.row) << static_cast<int>(c.screen);
    for (int r = c.row + 1; r < out.height(); ++r) {
      EXPECT_EQ(asciiRow(out, r), std::string(100, ' ')) << static_cast<int>(c.screen) << r;
    }
  }
}

TEST(Compose, AShortConsoleKeepsTheStatusLineOnItsLastRowAndCutsTheBodyAbove) {
  struct Case {
    Screen screen;
    int height;
    // Each screen starts with the height that just fits: 28 rows of tree panel and one status row
    // make 29. At 28 the status keeps its row and the body loses one.
    int row;  // of the status line, from 0
  } cases[] = {
      {Screen::InputScreen, 29, 28},  {Screen::InputScreen, 28, 27},
      {Screen::InputScreen, 24, 23},  {Screen::InputScreen, 2, 1},
      {Screen::BudgetScreen, 10, 9},  {Screen::BudgetScreen, 9, 8},
      {Screen::BudgetScreen, 3, 2},   {Screen::WeightScreen, 19, 18},
      {Screen::WeightScreen, 18, 17}, {Screen::WeightScreen, 10, 9},
  };
  for (const Case& c : cases) {
    const AppState state = withStatus(startState(), c.screen, "STATUS");
    Terminal::Buffer out = renderAt(drawScreen(state), 100, c.height);
    EXPECT_EQ(statusRow(out), c.row) << static_cast<int>(c.screen) << " " << c.height;
    // Above the line, the body as a console ending there shows it.
    Terminal::Buffer body = renderAt(drawScreenBody(state), 100, c.row);
    for (int r = 0; r < c.row; ++r) {
      EXPECT_EQ(asciiRow(out, r), asciiRow(body, r)) << static_cast<int>(c.screen) << " " << r;
    }
  }
}

TEST(Compose, TreeScreenOnAnEightyByTwentyFourConsoleEndsWithTheHelp) {
  Terminal::Buffer out = renderAt(drawScreen(startState()), 80, 24);
  const std::string help =
      "Arrows: navigate  Space: toggle pre-owned  b: budget  Tab: run engine  q: quit";
  // The help is 78 characters long, so two blanks fill the row. Column 79 is one of them and must
  // carry the status colour too.
  EXPECT_EQ(asciiRow(out, 23), help + "  ");
  for (int col : {0, 79}) EXPECT_EQ(nameAt(out, {23, col}), "tree.status");
  // The panel, 42 columns wide, closes on the row above it.
  EXPECT_EQ(asciiRow(out, 22), std::string(42, '#') + std::string(38, ' '));
  EXPECT_EQ(asciiRow(out, 21).substr(0, 42), "#                  |                     #");
}

TEST(Compose, StatusLineFillsItsRowAndIsNeverWrapped) {
  struct Case {
    std::string status;
    // At 30 columns a status is padded or cut to one row. A line break ends it: "one\ntwo" shows
    // just "one", and the second row stays blank.
    std::string row;
  } cases[] = {
      {"", std::string(30, ' ')},
      {"short", "short" + std::string(25, ' ')},
      {std::string(45, 'x'), std::string(30, 'x')},
      {"one\ntwo", "one" + std::string(27, ' ')},
  };
  for (const Case& c : cases) {
    Terminal::Buffer out = renderAt(drawStatusLine(c.status), 30, 3);
    EXPECT_EQ(asciiRow(out, 0), c.row) << c.status;
    EXPECT_EQ(asciiRow(out, 1), std::string(30, ' ')) << c.status;
    for (int col : {0, 29}) EXPECT_EQ(nameAt(out, {0, col}), "tree.status") << c.status;
    EXPECT_EQ(nameAt(out, {1, 0}), "") << c.status;
  }
  // An empty status still paints its row, so the colour can be read from a cell without text.
  Terminal::Buffer out = renderAt(drawStatusLine(""), 30, 1);
  EXPECT_EQ(out.at(0, 5).attr.foreground, Terminal::Color::BrightBlack);
}

TEST(Compose, ScreensCarryTheirBodies) {
  AppState run = afterRun();
  struct Case {
    Screen screen;
    AppState state;
    // Titles wider than their panel are cut before the right corner: the tree title stops at
    // "shini" in a panel of 42 columns, the weight title at "Ente" in one of 29.
    std::string top;
  } cases[] = {
      {Screen::InputScreen, startState(), "# Pre-owned nodes  |  Budget: 51251 shini#"},
      {Screen::BudgetScreen, startState(), std::string(27, '#') + " Budget " + std::string(28, '#')},
      {Screen::WeightScreen, startState(), "# Weights  (+/- adjust  Ente#"},
      {Screen::LogScreen, startState(), std::string(14, '#') + " Developer Log  (Esc: back) "},
      {Screen::SpineScreen, run, std::string(12, '#') + " Spine Groups " + std::string(12, '#')},
      {Screen::PathScreen, showGroupPaths(run, run.asSpineList.rows()[0]),
       std::string(15, '#') + " Paths " + std::string(16, '#')},
  };
  for (const Case& c : cases) {
    AppState state = onScreen(c.state, c.screen);
    std::vector<Terminal::Widget> layers = drawApp(state);
    // The whole screen is a single layer, so nothing is drawn over the body or the status line.
    ASSERT_EQ(layers.size(), 1u);
    Terminal::Buffer out = renderAt(layers[0], 100, 40);
    EXPECT_EQ(asciiRow(out, 0).substr(0, c.top.size()), c.top) << static_cast<int>(c.screen);
  }
}

TEST(Compose, LongLogFillsTheConsoleWithoutTheStatusLine) {
  AppState state = startState();
  // Ten entries are more than the four lines that fit between the borders on six rows.
  for (int run = 0; run < 10; ++run) {
    state = applyRunResult(state, result({}),
                           {Log::LogMsg{Log::Severity::Debug, Log::Audience::Developer,
                                        Log::Component::Engine, "entry"}});
  }
  Terminal::Buffer out = renderAt(drawScreen(withStatus(state, Screen::LogScreen, "STATUS")), 40, 6);
  // The log box takes all six rows here, which leaves no room for the status line.
  EXPECT_EQ(statusRow(out), -1);
  EXPECT_EQ(asciiRow(out, 4).substr(0, 19), "#[D] engine  entry#");
  EXPECT_EQ(asciiRow(out, 5).substr(0, 19), std::string(19, '#'));
}

TEST(Compose, EveryScreenDrawsOnTinyConsoles) {
  AppState run = afterRun();
  AppState paths = showGroupPaths(run, run.asSpineList.rows()[0]);
  const Screen screens[] = {Screen::InputScreen, Screen::SpineScreen,  Screen::PathScreen,
                            Screen::BudgetScreen, Screen::WeightScreen, Screen::LogScreen};
  // The sizes include an empty console and ones too small for a border and text. The check is that
  // drawing completes and gives exactly the rows asked for.
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {2, 1}, {1, 3}, {5, 2}, {20, 4}, {39, 10}};
  for (Screen screen : screens) {
    AppState state = withStatus(screen == Screen::PathScreen ? paths : run, screen, "STATUS");
    for (auto [w, h] : sizes) {
      Lines lines = linesAt(drawScreen(state), w, h);
      EXPECT_EQ(lines.size(), static_cast<std::size_t>(h)) << static_cast<int>(screen);
    }
  }
}

// A widget's measured size must agree with what it draws at every size listed, since a difference
// would misplace whatever is laid out next to it.
TEST(Compose, EveryScreenDrawsExactlyWhatItMeasures) {
  AppState run = afterRun();
  AppState paths = showGroupPaths(run, run.asSpineList.rows()[0]);
  const Screen screens[] = {Screen::InputScreen, Screen::SpineScreen,  Screen::PathScreen,
                            Screen::BudgetScreen, Screen::WeightScreen, Screen::LogScreen};
  const Terminal::Size sizes[] = {{0, 0}, {1, 1}, {5, 2}, {20, 4}, {39, 10}, {80, 24}, {200, 60}};
  for (Screen screen : screens) {
    AppState state = withStatus(screen == Screen::PathScreen ? paths : run, screen, "STATUS");
    for (Terminal::Size size : sizes) {
      EXPECT_TRUE(Terminal::testing::drawsWhatItMeasures(drawScreen(state), size))
          << static_cast<int>(screen);
    }
  }
}

TEST(Compose, ScreensAfterARealRun) {
  AppState state = onScreen(runEngine(startState(5000)), Screen::SpineScreen);
  ASSERT_FALSE(state.asSpineList.rows().empty());
  const Engine::SpineGroup& first = state.asSpineList.rows()[0];
  Terminal::Buffer out = renderAt(drawScreen(state), 110, 32);
  std::map<int, std::string> expected;
  for (int id = 0; id < 18; ++id) {
    // Bit number id of the group's mask tells whether the node belongs to the spine. A mask of
    // 0b101 would mark nodes 0 and 2 and leave the others locked.
    expected[id] = (first.sgSpine.unNodeMask >> id) & 1u ? kSpine : kLocked;
  }
  // The panel is 38 columns wide, so its first row holds 36 columns of text, padded with blanks,
  // between the borders.
  EXPECT_EQ(nodeAttrNames(out), expected);
  EXPECT_EQ(asciiRow(out, 1).substr(1, 36), spineRowText(first) +
                                                std::string(36 - spineRowText(first).size(), ' '));
  EXPECT_EQ(asciiRow(out, 31).substr(0, state.asStatus.size()), state.asStatus);

  Terminal::Buffer log = renderAt(drawScreen(onScreen(state, Screen::LogScreen)), 90, 32);
  EXPECT_EQ(asciiRow(log, 1).substr(0, 23), "#[D] engine  enumerate:");
  EXPECT_EQ(asciiRow(log, 2).substr(0, 21), "#[D] engine  cluster:");
  EXPECT_EQ(asciiRow(log, 3)[0], '#');  // the bottom border: two lines only
  EXPECT_EQ(asciiRow(log, 3)[1], '#');
}

TEST(Compose, EveryScreenAtEverySizeAroundItsPanels) {
  // States that stretch every panel: 20 groups with the last selected, the
  // last path selected, a 100-digit draft, the last weight row, a full log
  // of long lines and a status wider than any console.
  std::vector<Engine::SpineGroup> groups;
  // Each group gets a different single bit, from bit 0 to bit 19, so no two masks are equal.
  for (std::uint32_t g = 0; g < 20; ++g) groups.push_back(group(1u << g, g + 1));
  AppState run = applyRunResult(startState(), result(groups), {});
  // Thirty steps are more than the twenty groups, so the selection is pushed past the last row and
  // has to stop there.
  for (int i = 0; i < 30; ++i) run = moveSpineSelection(run, +1);
  // The paths state is copied from the run before the draft, the weight row and the long log are
  // added; it serves the path screen alone.
  AppState paths = showGroupPaths(run, run.asSpineList.rows().back());
  for (int i = 0; i < 30; ++i) paths = movePathSelection(paths, +1);
  // 100 digits are well past the 56 that the budget box can show in full.
  run.asBudgetDraft = std::string(100, '9');
  run.asWeightFocus = 12;
  for (int i = 0; i < 20; ++i) {
    run = applyRunResult(run, result(groups),
                         {Log::LogMsg{Log::Severity::Debug, Log::Audience::Developer,
                                      Log::Component::Engine, std::string(150, 'e')}});
  }
  // Set after the loop, so that no later result can replace it; 300 columns exceed even the widest
  // console here, 200.
  run.asStatus = std::string(300, 's');
  paths.asStatus = run.asStatus;
  const Screen screens[] = {Screen::InputScreen, Screen::SpineScreen,  Screen::PathScreen,
                            Screen::BudgetScreen, Screen::WeightScreen, Screen::LogScreen};
  // The widths lie on and beside panel edges: 29 for the weights, 38 for the spine and path lists,
  // 42 for the tree and 72 for the widest budget box. The heights do the same around 9, 18 and 28
  // rows, where a body stops fitting above its status line.
  const int widths[] = {0, 1, 2, 3, 28, 29, 37, 38, 39, 41, 42, 72, 80, 200};
  const int heights[] = {0, 1, 2, 3, 9, 10, 18, 19, 24, 28, 29, 60};
  for (Screen screen : screens) {
    const AppState state = onScreen(screen == Screen::PathScreen ? paths : run, screen);
    for (int w : widths) {
      for (int h : heights) {
        Terminal::Buffer out = renderAt(drawApp(state)[0], w, h);
        ASSERT_EQ(out.size(), (Terminal::Size{w, h})) << static_cast<int>(screen);
        // The body's box starts in the first cell; a single row is the
        // status line's on every screen but the log screen.
        const bool statusAlone = h == 1 && screen != Screen::LogScreen;
        // A console with no columns or no rows has no first cell to read.
        if (w > 0 && h > 0) {
          EXPECT_EQ(out.at(0, 0).ch, statusAlone ? U's' : U'\u250C')
              << static_cast<int>(screen) << " " << w << "x" << h;
        }
      }
    }
  }
}
