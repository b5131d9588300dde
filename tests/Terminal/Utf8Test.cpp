#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "Terminal/Utf8.h"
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
