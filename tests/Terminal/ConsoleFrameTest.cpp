// The console's frames through a stand-in that records the calls the console
// would make on its terminal library.
#include <gtest/gtest.h>

#include <wchar.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "Terminal/ConsoleFrame.h"
#include "Terminal/Utf8.h"
#include "Terminal/Utf8Locale.h"
#include "Terminal/Widget.h"

using namespace Terminal;

namespace {

// One line per call: "clear", "put r,c x", "cursor r,c" or "cursor off", "refresh".
class RecordingTarget : public FrameTarget {
 public:
  std::vector<std::string> calls;

  void clear() override { calls.push_back("clear"); }
  void put(int row, int col, const Cell& cell) override {
    std::string ch;
    appendUtf8(cell.ch, ch);
    calls.push_back("put " + std::to_string(row) + "," + std::to_string(col) + " " + ch +
                    (cell.attr.bold.value_or(false) ? " bold" : ""));
  }
  void moveCursor(std::optional<Location> cursor) override {
    calls.push_back(cursor ? "cursor " + std::to_string(cursor->row) + "," +
                                 std::to_string(cursor->col)
                           : "cursor off");
  }
  void refresh() override { calls.push_back("refresh"); }

  std::vector<std::string> take() { return std::exchange(calls, {}); }
  std::size_t puts() const {
    std::size_t n = 0;
    for (const std::string& call : calls) n += call.rfind("put", 0) == 0 ? 1 : 0;
    return n;
  }
};

const AttrName kMarked("frame.marked");
const AttrMap kAttrs(Attr{}, {{kMarked, Attr{}.withBold()}});

Buffer frameOf(const Widget& widget, Size size) { return render(widget, size, kAttrs); }

}  // namespace

TEST(ConsoleFrame, AnUnchangedFrameHandsTheLibraryNothing) {
  ConsoleFrame frame;
  RecordingTarget target;
  Buffer screen = frameOf(vBox({text("abc"), text("de")}), {3, 2});
  EXPECT_TRUE(frame.show(screen, {3, 2}, std::nullopt, target));
  EXPECT_EQ(target.calls.front(), "clear");
  EXPECT_EQ(target.puts(), 6u);  // every cell of the first frame
  EXPECT_EQ(target.calls.back(), "refresh");
  target.take();

  EXPECT_FALSE(frame.show(screen, {3, 2}, std::nullopt, target));
  // The same picture drawn again, under other names, is still unchanged.
  EXPECT_FALSE(frame.show(
      frameOf(vBox({withAttr(AttrName("other"), text("abc")), text("de")}), {3, 2}), {3, 2},
      std::nullopt, target));
  EXPECT_TRUE(target.calls.empty());
}

TEST(ConsoleFrame, AChangedFrameHandsOnlyItsChangedCells) {
  ConsoleFrame frame;
  RecordingTarget target;
  frame.show(frameOf(vBox({text("abc"), text("def")}), {3, 2}), {3, 2}, std::nullopt, target);
  target.take();

  // One character and one attribute changed.
  frame.show(frameOf(vBox({text("abX"), hBox({withAttr(kMarked, text("d")), text("ef")})}),
                     {3, 2}),
             {3, 2}, std::nullopt, target);
  EXPECT_EQ(target.take(), (std::vector<std::string>{"put 0,2 X", "put 1,0 d bold",
                                                     "cursor off", "refresh"}));

  // Only the cursor moved: no cell, the cursor and a refresh.
  frame.show(frameOf(vBox({text("abX"), hBox({withAttr(kMarked, text("d")), text("ef")})}),
                     {3, 2}),
             {3, 2}, Location{1, 2}, target);
  EXPECT_EQ(target.take(), (std::vector<std::string>{"cursor 1,2", "refresh"}));
}

TEST(ConsoleFrame, AResizedConsoleGetsEveryCellAgain) {
  ConsoleFrame frame;
  RecordingTarget target;
  frame.show(frameOf(text("ab"), {2, 1}), {2, 1}, std::nullopt, target);
  target.take();

  frame.show(frameOf(text("ab"), {3, 2}), {3, 2}, std::nullopt, target);
  EXPECT_EQ(target.calls.front(), "clear");
  EXPECT_EQ(target.puts(), 6u);
  target.take();
  frame.show(frameOf(text("ab"), {3, 2}), {3, 2}, std::nullopt, target);
  EXPECT_TRUE(target.calls.empty());
}

// Every cell of a console one column wide lies at the margin: a frame that
// changes one is drawn whole, one that changes nothing still hands nothing.
TEST(ConsoleFrame, OneColumnWideEveryChangedFrameIsDrawnWhole) {
  ConsoleFrame frame;
  RecordingTarget target;
  frame.show(frameOf(text("a\nb\nc"), {1, 3}), {1, 3}, std::nullopt, target);
  target.take();

  EXPECT_TRUE(frame.show(frameOf(text("a\nX\nc"), {1, 3}), {1, 3}, std::nullopt, target));
  EXPECT_EQ(target.take(), (std::vector<std::string>{"clear", "put 0,0 a", "put 1,0 X",
                                                     "put 2,0 c", "cursor off", "refresh"}));
  EXPECT_FALSE(frame.show(frameOf(text("a\nX\nc"), {1, 3}), {1, 3}, std::nullopt, target));
  EXPECT_TRUE(target.calls.empty());
}

TEST(ConsoleFrame, ShowsTheConsolesSizeWhateverTheBufferCovers) {
  ConsoleFrame frame;
  RecordingTarget target;
  // A buffer larger than the console is cut; the part it leaves uncovered is blank.
  frame.show(frameOf(text("abcd\nefgh"), {4, 2}), {2, 3}, std::nullopt, target);
  EXPECT_EQ(target.take(),
            (std::vector<std::string>{"clear", "put 0,0 a", "put 0,1 b", "put 1,0 e", "put 1,1 f",
                                      "put 2,0  ", "put 2,1  ", "cursor off", "refresh"}));
  frame.show(frameOf(text("a"), {1, 1}), {2, 3}, std::nullopt, target);
  EXPECT_EQ(target.take(), (std::vector<std::string>{"put 0,1  ", "put 1,0  ", "put 1,1  ",
                                                     "cursor off", "refresh"}));
}

TEST(ConsoleFrame, ADoubleWidthCharacterIsPutOnceForBothColumns) {
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no UTF-8 locale";
  Buffer wide = frameOf(text("a\u4e2db"), {4, 1});
  std::setlocale(LC_CTYPE, saved.c_str());

  ConsoleFrame frame;
  RecordingTarget target;
  frame.show(wide, {4, 1}, std::nullopt, target);
  EXPECT_EQ(target.take(), (std::vector<std::string>{"clear", "put 0,0 a", "put 0,1 \u4e2d",
                                                     "put 0,3 b", "cursor off", "refresh"}));
  // The wide character gives way to two narrow ones: both columns are put.
  frame.show(frameOf(text("axyb"), {4, 1}), {4, 1}, std::nullopt, target);
  EXPECT_EQ(target.take(),
            (std::vector<std::string>{"put 0,1 x", "put 0,2 y", "cursor off", "refresh"}));
}

namespace {

// The screen as curses keeps it: a character put in a cell takes that cell,
// and the next one too when it is wide; a zero-width one put in a cell of its
// own is merged into the cell before it, and its own cell keeps what it showed.
class CursesLikeScreen : public FrameTarget {
 public:
  explicit CursesLikeScreen(Size size)
      : size_(size), cells_(static_cast<std::size_t>(size.width * size.height), U" ") {}

  void clear() override { std::fill(cells_.begin(), cells_.end(), U" "); }
  void put(int row, int col, const Cell& cell) override {
    std::u32string shown(1, cell.ch);
    shown += cell.marks.codePoints();
    // The C library's widths, as curses takes them.
    int columns = ::wcwidth(static_cast<wchar_t>(cell.ch));
    if (columns == 0) {
      if (col > 0) at(row, col - 1) += shown;
      return;
    }
    at(row, col) = shown;
    if (columns == 2 && col + 1 < size_.width) at(row, col + 1).clear();
  }
  void moveCursor(std::optional<Location>) override {}
  void refresh() override {}

  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < size_.height; ++r) {
      std::string row;
      for (int c = 0; c < size_.width; ++c) {
        row += encodeUtf8(cells_[static_cast<std::size_t>(r * size_.width + c)]);
      }
      out.push_back(row);
    }
    return out;
  }

 private:
  std::u32string& at(int row, int col) {
    return cells_[static_cast<std::size_t>(row * size_.width + col)];
  }

  Size size_;
  std::vector<std::u32string> cells_;
};

}  // namespace

// Text with zero-width code points drawn over an earlier screen shows what a
// full redraw of it shows, and what the buffer holds.
TEST(ConsoleFrame, ZeroWidthCodePointsDrawnIncrementallyEqualAFullRedraw) {
  Utf8Locale utf8;
  if (!utf8.available()) GTEST_SKIP() << "no UTF-8 locale";
  const Size size{5, 1};
  const std::pair<std::string, std::string> cases[] = {
      {"ab0x", "e\u0301 x"},        {"e\u0301x", "ex"},
      {"abc", "a\u200Bbc"},         {"\u4e2dx", "\u4e2d\u0301x"},
      {"\u2764xyz", "\u2764\uFE0Fxyz"}, {"e\u0301\u0302x", "e\u0301x"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before + " then " + after);
    Buffer next = frameOf(text(after), size);
    ConsoleFrame incremental;
    CursesLikeScreen drawnOver(size);
    incremental.show(frameOf(text(before), size), size, std::nullopt, drawnOver);
    incremental.show(next, size, std::nullopt, drawnOver);

    ConsoleFrame full;
    CursesLikeScreen fresh(size);
    full.show(next, size, std::nullopt, fresh);
    EXPECT_EQ(drawnOver.rows(), fresh.rows());
    EXPECT_EQ(fresh.rows(), bufferLines(next));
  }
}
