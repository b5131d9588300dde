/*
 * Checks a list value with at most one selected row, and the widget that draws it into a window of
 * given size. One helper builds lists of single-letter rows, another draws each row as its index
 * and letter, and a third renders that to lines without trailing spaces, so "5f" means row 5. The
 * first tests cover selection and movement on the value alone. The drawing tests then check which
 * rows land in the window for a given height, item height and selection.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Terminal/List.h"

using namespace Terminal;

namespace {

using Names = List<std::string, std::string>;

Names letters(int count, int itemHeight = 1) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(std::string(1, static_cast<char>('a' + i)));
  return Names("letters", rows, itemHeight);
}

// The index put before the letter counts from the start of the list, not of the window, so the
// expected lines show how far the list has scrolled.
Widget drawLetters(const Names& list) {
  return renderList(
      list, [](std::size_t index, bool selected, const std::string& row) {
        Widget line = text(std::to_string(index) + row);
        return selected ? withAttr(AttrName("sel"), line) : line;
      });
}

std::vector<std::string> shown(const Names& list, int height) {
  std::vector<std::string> lines = bufferLines(render(drawLetters(list), {3, height}));
  // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
  // erased and compares equal to "".
  for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

}  // namespace

TEST(List, SelectsTheFirstRowWhenThereIsOne) {
  EXPECT_EQ(letters(3).selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(*letters(3).selectedElement(), "a");
  EXPECT_EQ(letters(0).selected(), std::nullopt);
  EXPECT_EQ(letters(0).selectedElement(), nullptr);
  // An item height of 0 is raised to 1.
  EXPECT_EQ(letters(0, 0).itemHeight(), 1);
}

TEST(List, MovesAreClampedToTheRowsAndNeverWrap) {
  struct Case {
    long start, step;
    std::size_t expected;
  } cases[] = {{0, -1, 0}, {0, 1, 1}, {4, 1, 4}, {2, 10, 4}, {3, -10, 0}, {2, 0, 2}};
  for (const Case& c : cases) {
    // From row 2 a step of 10 aims at 12 and stops at 4, the last of five rows; from 3 a step of
    // -10 stops at 0.
    EXPECT_EQ(letters(5).moveTo(c.start).moveBy(c.step).selected(), c.expected)
        << c.start << " by " << c.step;
  }
  // 2 plus the largest long does not fit in a long, so the clamp can't rest on a plain signed sum.
  // The smallest long, used next, has no positive counterpart and can't be negated.
  EXPECT_EQ(letters(5).moveTo(2).moveBy(std::numeric_limits<long>::max()).selected(),
            std::optional<std::size_t>(4));
  EXPECT_EQ(letters(5).moveTo(2).moveBy(std::numeric_limits<long>::min()).selected(),
            std::optional<std::size_t>(0));
  EXPECT_EQ(letters(5).moveTo(-3).selected(), std::optional<std::size_t>(0));
  EXPECT_EQ(letters(5).moveTo(99).selected(), std::optional<std::size_t>(4));
  EXPECT_EQ(letters(0).moveBy(1).selected(), std::nullopt);
  EXPECT_EQ(letters(0).moveTo(0).selected(), std::nullopt);
}

TEST(List, MovingGivesANewValueAndKeepsTheOld) {
  Names first = letters(3);
  Names moved = first.moveBy(2);
  EXPECT_EQ(*first.selectedElement(), "a");
  EXPECT_EQ(*moved.selectedElement(), "c");
  EXPECT_EQ(moved.name(), "letters");
  EXPECT_EQ(&first.rows(), &moved.rows());  // rows shared, not copied
  EXPECT_EQ(moved.moveBy(-2), first);
  EXPECT_EQ(letters(3), first);  // equal rows built apart
  // Equality takes in the selection (2 against 0) and, on the next line, the item height (3
  // against 1), even where name and rows agree.
  EXPECT_NE(moved, first);
  EXPECT_NE(letters(3, 3), first);
}

TEST(ListDrawing, KeepsTheSelectedRowInView) {
  EXPECT_EQ(shown(letters(10), 3), (std::vector<std::string>{"0a", "1b", "2c"}));
  // With row 7 selected and three lines, the window starts at 7 - 3 + 1 = 5, which puts the
  // selection on the last line.
  EXPECT_EQ(shown(letters(10).moveTo(7), 3), (std::vector<std::string>{"5f", "6g", "7h"}));
  EXPECT_EQ(shown(letters(10).moveTo(9), 3), (std::vector<std::string>{"7h", "8i", "9j"}));
  EXPECT_EQ(shown(letters(2), 3), (std::vector<std::string>{"0a", "1b", ""}));
  EXPECT_EQ(shown(letters(0), 2), (std::vector<std::string>{"", ""}));
}

TEST(ListDrawing, ItemHeightDecidesHowManyRowsCountAsFitting) {
  // Rows of one line with item height 3: two rows count as fitting in 6 lines,
  // so selecting row 5 starts the window at row 4; the rows stay packed.
  EXPECT_EQ(shown(letters(8, 3).moveTo(5), 6),
            (std::vector<std::string>{"4e", "5f", "6g", "7h", "", ""}));
  EXPECT_EQ(firstVisibleRow(5, 6, 3), 4u);
  // 7 lines at item height 3 count as three rows, rounded up, so the window starts at 5 - 3 + 1 =
  // 3.
  EXPECT_EQ(firstVisibleRow(5, 7, 3), 3u);  // a part row counts
  EXPECT_EQ(firstVisibleRow(0, 0, 3), 0u);
}

TEST(ListDrawing, RowsTallerThanTheItemHeightStillShowTheSelection) {
  Names list = letters(6).moveTo(3);
  // Item height 1 counts four rows as fitting in 4 lines, which alone would start at row 0. Drawn
  // at two lines each, rows a and b would fill the window, so the start has to move on to c for d
  // to show.
  Widget tall = renderList(
      list, [](std::size_t, bool, const std::string& row) { return text(row + "\n" + row); });
  EXPECT_EQ(bufferLines(render(tall, {1, 4})), (std::vector<std::string>{"c", "c", "d", "d"}));
}

TEST(ListDrawing, ASelectedRowTallerThanTheWindowShowsItsTopAlone) {
  Widget tall = renderList(letters(3).moveTo(1), [](std::size_t, bool, const std::string& row) {
    return text(row + "\n" + row + "\n" + row);
  });
  EXPECT_EQ(bufferLines(render(tall, {1, 2})), (std::vector<std::string>{"b", "b"}));
}

TEST(ListDrawing, RowsThatGrowGetTheItemHeight) {
  // A row drawn as a line that fills its width must not take the whole panel.
  Names list = letters(6, 2).moveTo(4);
  Widget rows = renderList(list, [](std::size_t, bool, const std::string& row) {
    return hBox({text(row), fill('.')});
  });
  // 5 lines at item height 2 count as three rows, which gives c as the first. c, d and e would
  // need 6 lines and cut the selected e, so the window starts at d and the cut falls on f.
  EXPECT_EQ(bufferLines(render(rows, {3, 5})),
            (std::vector<std::string>{"d..", " ..", "e..", " ..", "f.."}));
}

TEST(ListDrawing, ARowCutToTheItemHeightLeavesNothingOfItsCutPartBelow) {
  // The bordered rows grow, so they get one line: only their top border shows,
  // and the short row under the first one is not drawn over.
  Names list = letters(3);
  Widget rows = renderList(list, [](std::size_t index, bool, const std::string& row) {
    return index == 1 ? text(row) : border(fill('#'));
  });
  EXPECT_EQ(bufferLines(render(rows, {3, 4})),
            (std::vector<std::string>{"┌─┐", "b  ", "┌─┐", "   "}));
}

TEST(ListDrawing, AHugeItemHeightCountsOneRowAsFitting) {
  // Rounding 21 lines up by adding the item height less one would overflow an int. One row counts
  // as fitting, so the selected row comes first.
  EXPECT_EQ(firstVisibleRow(5, 21, std::numeric_limits<int>::max()), 5u);
  EXPECT_EQ(shown(letters(4, std::numeric_limits<int>::max()).moveTo(2), 2),
            (std::vector<std::string>{"2c", "3d"}));
}

TEST(ListDrawing, TheDrawerGetsIndexAndSelectedFlag) {
  Buffer drawn = render(drawLetters(letters(3).moveTo(1)), {3, 3});
  EXPECT_EQ(drawn.at(0, 0).attrName.text(), "");
  EXPECT_EQ(drawn.at(1, 0).attrName.text(), "sel");
  EXPECT_EQ(drawn.at(1, 1).ch, U'b');
  EXPECT_EQ(drawn.at(1, 2).attrName.text(), "");  // only the row's own text
}

TEST(ListDrawing, TakesAllTheSpaceOffered) {
  Buffer drawn = drawLetters(letters(1)).draw(Context{7, 5, {}});
  EXPECT_EQ(drawn.size(), (Size{7, 5}));
}
