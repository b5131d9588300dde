/*
 * Draws small widgets at fixed sizes and compares the rows, cell attribute names and sizes that
 * result with expected values. Two routes are used: `render` gives a buffer of exactly the size
 * asked for, blank where nothing was drawn, while a widget's own `draw` gives a buffer cut to what
 * the widget took up. The expectations cover how boxes share space between fixed and greedy parts,
 * how borders, limits and padding cut, and how layers cover each other. Widget lists are also
 * swept over small sizes, zero included, where a cut is most likely to go wrong.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Terminal/List.h"
#include "Terminal/MeasureCheck.h"
#include "Terminal/Widget.h"

using namespace Terminal;

namespace {

// One string per row, with undrawn cells as blanks, so expected rows need their trailing spaces
// and a height of 0 gives an empty vector.
std::vector<std::string> draw(const Widget& widget, Size size) {
  return bufferLines(render(widget, size));
}

// Empty for a cell that no widget drew, which is how the tests tell an untouched blank from a
// drawn one.
std::string nameAt(const Buffer& buffer, int row, int col) {
  return buffer.at(row, col).attrName.text();
}

const AttrName kStatus("tree.status");
const AttrName kSelected("tree.selected");

}  // namespace

TEST(Text, IsAsWideAsItsLongestLineAndOneRowPerLine) {
  EXPECT_EQ(draw(text("ab\nwxyz"), {6, 3}), (std::vector<std::string>{"ab    ", "wxyz  ", "      "}));
  // Offered 10x10, the text takes only 4x2: "wxyz" sets the width and the two lines set the
  // height.
  Buffer drawn = text("ab\nwxyz").draw(Context{10, 10, AttrName()});
  EXPECT_EQ(drawn.size(), (Size{4, 2}));
}

// With 10 inner columns and a 4-column label, 6 are left, 3 on each side. With 9 inner columns 5
// are left: 2 go before the label and the odd one after it.
TEST(Border, LabelStandsCentredAndNeverWidensTheBox) {
  struct Case {
    std::string label, content, top;
  } cases[] = {
      {" ab ", "0123456789", "┌─── ab ───┐"},
      {" ab ", "012345678", "┌── ab ───┐"},
      {"0123456789", "01234", "┌01234┐"},  // cut to the inner width
      {"", "012", "┌───┐"},
  };
  for (const Case& c : cases) {
    auto lines = draw(borderWithLabel(text(c.label), text(c.content)), {20, 4});
    EXPECT_EQ(lines[0].substr(0, c.top.size()), c.top) << c.label;
    // Lengths here are in bytes: each line-drawing character takes 3 in UTF-8, so the two side
    // bars add 6. The corner and dash compared on the last row are 6 bytes as well.
    EXPECT_EQ(lines[1].substr(0, c.content.size() + 6), "│" + c.content + "│") << c.label;
    EXPECT_EQ(lines[2].substr(0, 6), "└─") << c.label;
  }
  // The size comes from the content: 2 columns and 1 row plus the frame give 4x3, although the
  // label is 12 columns wide.
  Buffer drawn = borderWithLabel(text("a long label"), text("xy")).draw(Context{20, 20, {}});
  EXPECT_EQ(drawn.size(), (Size{4, 3}));
}

TEST(Border, ALabelCoversTheBorderLineUnderIt) {
  // The label's second line is cut: its one row is "a" and two blanks.
  auto lines = draw(borderWithLabel(vBox({text("a"), text("bcd")}), text("01234")), {7, 3});
  // The label is 3 columns wide because of "bcd", so in 5 inner columns it starts after one dash.
  // Its blanks replace the line beneath them instead of letting it show through.
  EXPECT_EQ(lines[0], "┌─a  ─┐");
}

TEST(Border, TooNarrowAConsoleCutsTheBoxWithoutFailing) {
  EXPECT_EQ(draw(borderWithLabel(text("label"), text("content")), {3, 2}),
            (std::vector<std::string>{"┌l┐", "└─┘"}));
  // In a single cell only the top left corner is left of the 3x3 box.
  EXPECT_EQ(draw(border(text("x")), {1, 1}), (std::vector<std::string>{"┌"}));
  EXPECT_EQ(draw(border(text("x")), {0, 0}), (std::vector<std::string>{}));
}

TEST(Render, EveryWidgetDrawsIntoTinyConsolesWithoutFailing) {
  Widget list = renderList(List<int, int>(0, {1, 2, 3}, 3).moveTo(2),
                           [](std::size_t, bool, const int& row) { return text(std::to_string(row)); });
  std::vector<Widget> widgets = {
      text(""), text("a\nbc"), fill(), emptyWidget(), vBox({}), hBox({fill(), text("ab"), fill()}),
      padLeft(2, text("x")), hLimit(0, fill()), vLimit(-1, text("x")), border(emptyWidget()),
      borderWithLabel(text("label"), fill()), borderWithLabel(fill(), text("ab")),
      withAttr(kStatus, border(list)), list,
  };
  for (int width = 0; width <= 3; ++width) {
    for (int height = 0; height <= 3; ++height) {
      for (const Widget& widget : widgets) {
        EXPECT_EQ(render(widget, {width, height}).size(), (Size{width, height}));
        // `render` returns the size asked for whatever the widget does, so only this buffer shows
        // whether the widget itself stayed within its offer.
        Buffer own = widget.draw(Context{width, height, {}});
        EXPECT_LE(own.width(), width);
        EXPECT_LE(own.height(), height);
      }
    }
  }
}

TEST(Box, GrowingPartsShareWhatTheFixedPartsLeave) {
  EXPECT_EQ(draw(vBox({text("top"), fill('x'), text("bot")}), {4, 5}),
            (std::vector<std::string>{"top ", "xxxx", "xxxx", "xxxx", "bot "}));
  // The first greedy part takes the odd column.
  EXPECT_EQ(draw(hBox({fill('a'), text("|"), fill('b')}), {6, 1}),
            (std::vector<std::string>{"aaa|bb"}));
  // Without greedy parts a box takes its natural size.
  Buffer fixed = hBox({text("ab"), text("c\nd")}).draw(Context{10, 10, {}});
  // "ab" and "c" stand side by side for 3 columns, and the taller part gives 2 rows. Below the
  // shorter part the box is blank, hence "  d".
  EXPECT_EQ(fixed.size(), (Size{3, 2}));
  EXPECT_EQ(bufferLines(fixed), (std::vector<std::string>{"abc", "  d"}));
}

TEST(Box, AFixedPartAfterAGrowingOneStandsWhereTheGrowingOneEnds) {
  // Five rows left for two greedy parts: the first takes three.
  EXPECT_EQ(draw(vBox({fill('x'), text("a"), fill('y'), text("b")}), {1, 7}),
            (std::vector<std::string>{"x", "x", "x", "a", "y", "y", "b"}));
  // A fixed part gets what the fixed parts before it left, whatever its place.
  EXPECT_EQ(draw(hBox({fill('x'), text("abcd"), text("efgh")}), {6, 1}),
            (std::vector<std::string>{"abcdef"}));
  // The fixed parts take 3 of 6 columns. The other 3 are split 2 and 1, so "ab" starts at column 2
  // and "c" at column 5.
  EXPECT_EQ(draw(hBox({fill('x'), text("ab"), fill('y'), text("c")}), {6, 1}),
            (std::vector<std::string>{"xxabyc"}));
}

TEST(Measure, EveryWidgetDrawsExactlyWhatItMeasures) {
  Widget tallRows = renderList(List<int, int>(0, {1, 2, 3, 4}, 1).moveTo(3),
                               [](std::size_t, bool, const int& row) {
                                 // Two lines per row, so that at odd heights the list can't be
                                 // filled with whole rows.
                                 return text(std::to_string(row) + "\n" + std::to_string(row));
                               });
  std::vector<Widget> widgets = {
      text("ab\nwxyz"), fill('x'), emptyWidget(), vBox({fill('x'), text("a"), fill('y'), text("bc")}),
      hBox({text("abc"), fill(), text("de")}), padLeft(2, text("ab\nc")), hLimit(2, fill()),
      vLimit(1, text("a\nb")), borderWithLabel(text(" label "), vBox({text("ab"), fill('.')})),
      withAttr(kStatus, hBox({border(text("x")), fill()})), tallRows,
  };
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    for (int width = 0; width <= 6; ++width) {
      for (int height = 0; height <= 6; ++height) {
        // The failure message of the check names only the size, so the index is added to tell
        // which widget failed. Being an EXPECT, it lets the sweep go on to the other sizes.
        EXPECT_TRUE(Terminal::testing::drawsWhatItMeasures(widgets[i], {width, height})) << "widget " << i;
      }
    }
  }
}

TEST(Box, FixedPartsAreDrawnInOrderWithTheSpaceLeft) {
  // The second part gets only what the first one left and is cut.
  EXPECT_EQ(draw(hBox({text("abcd"), text("efgh")}), {6, 1}),
            (std::vector<std::string>{"abcdef"}));
  EXPECT_EQ(draw(vBox({text("1\n2\n3"), text("4\n5")}), {1, 4}),
            (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(Limit, MakesAPartAtMostSoLargeAndFixed) {
  // The limited fill no longer grows, so the bar follows at column 3 and the last two columns stay
  // blank.
  EXPECT_EQ(draw(hBox({hLimit(3, fill('x')), text("|")}), {6, 1}),
            (std::vector<std::string>{"xxx|  "}));
  EXPECT_EQ(draw(vBox({vLimit(1, fill('x')), text("y")}), {2, 3}),
            (std::vector<std::string>{"xx", "y ", "  "}));
  // A limit larger than the part leaves it at its natural size.
  EXPECT_EQ(draw(hLimit(10, text("ab")), {4, 1}), (std::vector<std::string>{"ab  "}));
  // A limited box cuts its longer lines at the border.
  EXPECT_EQ(draw(hLimit(6, border(text("abcdefgh\nxy"))), {8, 4}),
            (std::vector<std::string>{"┌────┐  ", "│abcd│  ", "│xy  │  ", "└────┘  "}));
  // A limit fixes only its own direction: the same widget still grows downwards.
  EXPECT_EQ(hLimit(3, fill()).horizontal(), Growth::Fixed);
  EXPECT_EQ(hLimit(3, fill()).vertical(), Growth::Greedy);
}

TEST(Render, CutsAtTheRightAndBottomEdges) {
  EXPECT_EQ(draw(vBox({text("abcdef"), text("gh"), text("ij")}), {4, 2}),
            (std::vector<std::string>{"abcd", "gh  "}));
  EXPECT_EQ(draw(padLeft(3, text("abc")), {4, 1}), (std::vector<std::string>{"   a"}));
}

TEST(PadLeft, MorePaddingThanTheConsoleIsCutLikeEverythingElse) {
  // The padding uses up all 4 columns, so neither "abc" nor the part after it is seen.
  EXPECT_EQ(draw(hBox({padLeft(1 << 30, text("abc")), text("x")}), {4, 1}),
            (std::vector<std::string>{"    "}));
  // Adding any positive width to this padding would overflow `int`, which is undefined behaviour
  // for signed values, so the padding can't simply be summed with the content's width.
  EXPECT_EQ(draw(padLeft(std::numeric_limits<int>::max(), fill('x')), {3, 2}),
            (std::vector<std::string>{"   ", "   "}));
  // Negative padding counts as none: the text is neither shifted left nor cut.
  EXPECT_EQ(draw(padLeft(-4, text("ab")), {3, 1}), (std::vector<std::string>{"ab "}));
}

TEST(PadLeft, AddsBlankColumnsUnderTheEnclosingAttribute) {
  Buffer drawn = render(withAttr(kStatus, padLeft(2, text("ab"))), {5, 1});
  EXPECT_EQ(bufferLines(drawn)[0], "  ab ");
  EXPECT_EQ(nameAt(drawn, 0, 0), "tree.status");
  EXPECT_EQ(nameAt(drawn, 0, 3), "tree.status");
  EXPECT_EQ(nameAt(drawn, 0, 4), "");  // nothing drawn there
}

TEST(WithAttr, InnerNameWinsAndOnlyDrawnCellsCarryIt) {
  Widget rows = vBox({text("abc"), withAttr(kSelected, text("d")), text("e")});
  Buffer drawn = render(withAttr(kStatus, rows), {3, 3});
  EXPECT_EQ(nameAt(drawn, 0, 2), "tree.status");
  EXPECT_EQ(nameAt(drawn, 1, 0), "tree.selected");
  // The box is 3 columns wide but "d" covers only one, and the outer attribute doesn't spread to
  // the blanks beside it.
  EXPECT_EQ(nameAt(drawn, 1, 1), "");  // beyond the line's own width
  EXPECT_EQ(nameAt(drawn, 2, 0), "tree.status");
}

TEST(Render, ResolvesEveryCellThroughTheAttributeMap) {
  Attr plain = Attr{}.withForeground(Color::White);
  AttrMap attrs(plain, {{kSelected, Attr{}.withForeground(Color::Black).withBackground(Color::BrightWhite)}});
  // The third column lies beyond both texts, so it shows what a cell without a name resolves to.
  Buffer drawn = render(hBox({withAttr(kSelected, text("a")), withAttr(AttrName("other"), text("b"))}),
                        {3, 1}, attrs);
  EXPECT_EQ(drawn.at(0, 0).attr, Attr{}.withForeground(Color::Black).withBackground(Color::BrightWhite));
  EXPECT_EQ(drawn.at(0, 1).attr, plain);  // unknown name: the default
  EXPECT_EQ(drawn.at(0, 2).attr, plain);  // nothing drawn: the default
}

// A screen in the shape the interface draws: a body above a one-row status line
// that fills the row under its attribute.
namespace {

// `fill` takes the columns the text leaves, which carries the attribute to the right edge. As it
// also grows downwards, `vLimit` is needed to hold the line to one row.
Widget statusLine(const std::string& status) {
  return vLimit(1, withAttr(kStatus, hBox({text(status), fill()})));
}

}  // namespace

TEST(Screen, StatusLineSitsRightUnderAFixedBody) {
  Buffer drawn = render(vBox({border(text("ab")), statusLine("")}), {6, 6});
  auto lines = bufferLines(drawn);
  EXPECT_EQ(lines[2], "└──┘  ");
  EXPECT_EQ(lines[3], "      ");
  // The status text is empty, so the name on these six cells comes from the fill alone.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(nameAt(drawn, 3, c), "tree.status");
  EXPECT_EQ(nameAt(drawn, 4, 0), "");
}

TEST(Screen, GrowingBodyPushesTheStatusLineToTheLastRow) {
  List<int, int> list(0, {1, 2, 3}, 1);
  Widget listBox = hLimit(8, borderWithLabel(text(" L "), renderList(list,
      [](std::size_t, bool, const int& row) { return text(std::to_string(row)); })));
  // The status line takes 1 of 7 rows and the body gets 6, so the list's box closes on row 5. The
  // box around "t" doesn't grow and ends on row 2, leaving blanks beside the list further down.
  Buffer drawn = render(vBox({hBox({listBox, border(text("t"))}), statusLine("a very long status")}),
                        {12, 7});
  auto lines = bufferLines(drawn);
  EXPECT_EQ(lines[0], "┌─ L ──┐┌─┐ ");
  EXPECT_EQ(lines[1], "│1     ││t│ ");
  EXPECT_EQ(lines[5], "└──────┘    ");
  EXPECT_EQ(lines[6], "a very long ");  // cut at the right edge, never wrapped
}

TEST(Layers, TheFirstLayerLiesOnTop) {
  auto lines = bufferLines(renderLayers({text("ab"), text("wxyz")}, {4, 1}));
  EXPECT_EQ(lines[0], "abyz");
}

TEST(Layers, ALayerAboveCoversItsWholeRectangleBlanksIncluded) {
  // The upper layer is 2 columns wide because of "bc", so the blank after "a" hides the "x" below
  // it.
  auto lines = bufferLines(renderLayers({vBox({text("a"), text("bc")}), text("wxyz\nwxyz")}, {4, 2}));
  EXPECT_EQ(lines, (std::vector<std::string>{"a yz", "bcyz"}));
}

namespace {

// A 3x2 block whatever it is offered.
struct Block final : Widget::Kind {
  Size measure(const Context&) const override { return Size{3, 2}; }
  // Nothing is cut here: the full 3x2 is filled and reported even when less is offered, which
  // leaves the cutting to the canvas and the callers.
  Size drawInto(Canvas& canvas, const Context& context) const override {
    canvas.fill(Size{3, 2}, U'#', context.attrName);
    return Size{3, 2};
  }
};

}  // namespace

TEST(Widget, AKindThatNeedsMoreThanItIsOfferedIsCutAndPlacedLikeAnyOther) {
  Widget block(Growth::Fixed, Growth::Fixed, std::make_shared<const Block>());
  // "a" leaves 3 of 4 columns and the block takes them all, so "z" falls beyond the right edge.
  Buffer drawn = render(withAttr(kStatus, hBox({text("a"), block, text("z")})), {4, 3});
  EXPECT_EQ(bufferLines(drawn), (std::vector<std::string>{"a###", " ###", "    "}));
  EXPECT_EQ(nameAt(drawn, 1, 1), "tree.status");
  // Only the width is short here: 3 columns are cut to 2, and the 2 rows fit within 5.
  EXPECT_EQ(block.draw(Context{2, 5, {}}).size(), (Size{2, 2}));
}

TEST(Layers, ADrawingIntoTheBufferOfTheOneBeforeKeepsNothingOfIt) {
  AttrMap attrs(Attr{}, {{kSelected, Attr{}.withBold()}});
  Buffer frame;
  // Fills all six cells with text under a bold attribute, so anything left over would show in the
  // next drawing as a letter, a name or bold.
  renderLayersInto(frame, {withAttr(kSelected, text("abc\ndef"))}, {3, 2}, attrs);
  renderLayersInto(frame, {text("x")}, {3, 2}, attrs);
  EXPECT_EQ(bufferLines(frame), (std::vector<std::string>{"x  ", "   "}));
  EXPECT_EQ(nameAt(frame, 1, 2), "");
  EXPECT_EQ(frame.at(1, 2).attr, Attr{});
  // The frame is reused at a smaller size and has to take on the new one, giving one row of two
  // columns.
  renderLayersInto(frame, {text("yz")}, {2, 1}, attrs);  // another size
  EXPECT_EQ(bufferLines(frame), (std::vector<std::string>{"yz"}));
}
