#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "Terminal/Utf8.h"
#include "Terminal/Utf8Locale.h"
#include "Terminal/Widget.h"

using namespace Terminal;

TEST(Utf8, DecodingReplacesWhatIsNotUtf8) {
  EXPECT_EQ(decodeUtf8("a\xff" "b\xc3"), U"a\uFFFDb\uFFFD");
  EXPECT_EQ(encodeUtf8(U"h\u00e9\u20ac\U0001F600"), "h\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_EQ(encodeUtf8(decodeUtf8("plain")), "plain");
}

TEST(Utf8, CleaningKeepsValidCharactersAndReplacesTheRest) {
  const std::string cases[] = {
      "plain", "h\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "a\xff" "b\xc3", "\x80\xbf",
      "\xe2\x82" "A", "\xe2\x82\xf0\x9f\x98\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
      std::string("\0\x1b", 2), "",
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(cleanUtf8(bytes), encodeUtf8(decodeUtf8(bytes))) << bytes;
  }
  EXPECT_EQ(cleanUtf8("a\xff" "b\xc3"), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

TEST(Text, DoubleWidthCharactersTakeTwoColumns) {
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no UTF-8 locale";
  Buffer whole = render(text("\u6f22x"), {4, 1});
  Buffer cut = render(text("x\u6f22"), {2, 1});
  std::setlocale(LC_CTYPE, saved.c_str());

  EXPECT_EQ(bufferLines(whole)[0], "\u6f22x ");
  EXPECT_EQ(whole.at(0, 1).ch, kWideTail);
  EXPECT_EQ(bufferLines(cut)[0], "x ");  // half a character is never drawn
}

// A combining accent, a zero-width space and joiner, and an emoji's
// presentation selector take no column of their own: they go with the
// character before them, and at the start of a line they are dropped.
TEST(Text, ZeroWidthCodePointsGoWithTheCharacterBeforeThem) {
  Utf8Locale utf8;
  if (!utf8.available()) GTEST_SKIP() << "no UTF-8 locale";
  struct Case {
    std::string text;
    int width;           // of the text widget
    std::string line;    // drawn at 6 columns
    int markedCol;       // the cell holding the marks
    std::u32string marks;
  };
  const Case cases[] = {
      {"e\u0301x", 2, "e\u0301x    ", 0, U"\u0301"},
      {"\u0301ab", 2, "ab    ", 0, U""},
      {"a\u200Bb", 2, "a\u200Bb    ", 0, U"\u200B"},
      {"\u2764\uFE0F!", 2, "\u2764\uFE0F!    ", 0, U"\uFE0F"},
      {"ab\u200D\u0301", 2, "ab\u200D\u0301    ", 1, U"\u200D\u0301"},
      {"\u4e2d\u0301a", 3, "\u4e2d\u0301a   ", 0, U"\u0301"},
      // Beyond the cap, further marks are dropped.
      {"o\u0300\u0301\u0302\u0303\u0304\u0305", 1, "o\u0300\u0301\u0302\u0303     ", 0,
       U"\u0300\u0301\u0302\u0303"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Buffer drawn = render(text(c.text), {6, 1});
    EXPECT_EQ(bufferLines(drawn)[0], c.line);
    EXPECT_EQ(drawn.at(0, c.markedCol).marks.codePoints(), c.marks);
    EXPECT_EQ(text(c.text).draw(Context{20, 1, AttrName()}).width(), c.width);
  }
}

// Panels and boxes are as wide as their columns, and a cut drops the marks
// of what it cuts off.
TEST(Text, ZeroWidthCodePointsTakeNoColumnInBoxesOrCuts) {
  Utf8Locale utf8;
  if (!utf8.available()) GTEST_SKIP() << "no UTF-8 locale";
  EXPECT_EQ(bufferLines(render(border(text("e\u0301\u200Bf\nab")), {6, 4})),
            (std::vector<std::string>{"\u250C\u2500\u2500\u2510  ",
                                      "\u2502e\u0301\u200Bf\u2502  ",
                                      "\u2502ab\u2502  ",
                                      "\u2514\u2500\u2500\u2518  "}));
  EXPECT_EQ(bufferLines(render(hBox({text("e\u0301"), text("|")}), {3, 1}))[0], "e\u0301| ");
  EXPECT_EQ(bufferLines(render(text("ab\u0301"), {1, 1}))[0], "a");
  Buffer halfWide = render(text("a\u4e2d\u0301"), {2, 1});
  EXPECT_EQ(bufferLines(halfWide)[0], "a ");
  EXPECT_TRUE(halfWide.at(0, 1).marks.empty());
  // A character drawn over a marked cell leaves none of its marks.
  Buffer over = render(text("e\u0301"), {1, 1});
  Canvas(over).put(0, 0, U'x', AttrName());
  EXPECT_EQ(bufferLines(over)[0], "x");
}
