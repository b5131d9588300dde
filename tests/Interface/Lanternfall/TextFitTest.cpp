#include "Interface/Lanternfall/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace Interface::Lanternfall {
namespace {

struct FieldCase {
  std::string text;
  long width;
  std::string expected;
};

TEST(PadRight, CutsOrFillsToExactlyTheWidth) {
  const FieldCase cases[] = {
      {"abc", 8, "abc     "},
      {"abcdefghij", 8, "abcdefgh"},
      {"abcdefgh", 8, "abcdefgh"},
      {"", 10, "          "},
      {"x", 1, "x"},
      {"wide", 0, ""},
      {"wide", -3, ""},
      // Characters, not bytes: "é" is two bytes and one character.
      {"\xC3\xA9t\xC3\xA9", 4, "\xC3\xA9t\xC3\xA9 "},
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(padRight(c.text, c.width), c.expected) << c.text << " at " << c.width;
    EXPECT_EQ(fitWidth(c.width, c.text), c.expected) << c.text << " at " << c.width;
  }
}

struct SetCase {
  char c;
  long index;
  std::string text;
  std::string expected;
};

TEST(SetCharAt, ReplacesOnlyInsideTheText) {
  const SetCase cases[] = {
      {'*', 0, "abc", "*bc"},
      {'*', 2, "abc", "ab*"},
      {'*', 3, "abc", "abc"},
      {'*', -1, "abc", "abc"},
      {'*', 0, "", ""},
      {'*', 1, "\xC3\xA9\xC3\xA9x", "\xC3\xA9*x"},
  };
  for (const SetCase& c : cases) {
    EXPECT_EQ(setCharAt(c.c, c.index, c.text), c.expected) << c.text << " at " << c.index;
  }
}

}  // namespace
}  // namespace Interface::Lanternfall
