/*
 * Checks that padRight returns text of exactly the asked width, filling with blanks on the right
 * or cutting the end.
 */
#include "Interface/Lanternfall/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace Interface::Lanternfall {
namespace {

struct FieldCase {
  std::string text;
  // Signed on purpose: zero and negative widths are valid input and give an empty string.
  long width;
  std::string expected;
};

TEST(PadRight, CutsOrFillsToExactlyTheWidth) {
  const FieldCase cases[] = {
      {"abc", 8, "abc     "},   {"abcdefghij", 8, "abcdefgh"}, {"abcdefgh", 8, "abcdefgh"},
      {"", 10, "          "},  {"x", 1, "x"},                 {"wide", 0, ""},
      {"wide", -3, ""},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(padRight(c.text, c.width), c.expected) << c.text << " at " << c.width;
  }
}

}  // namespace
}  // namespace Interface::Lanternfall
