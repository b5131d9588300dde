/*
 * Checks two text helpers: fitWidth pads or cuts on the right, and setCharAt overwrites one
 * character.
 */
#include <gtest/gtest.h>

#include "Interface/TUI/TextFit.h"

using namespace Interface::TUI;

TEST(TextFit, FitWidthCutsOrFillsToExactlyTheWidth) {
  EXPECT_EQ(fitWidth(5, "500t"), "500t ");
  EXPECT_EQ(fitWidth(5, "12345"), "12345");
  EXPECT_EQ(fitWidth(5, "1234567"), "12345");
  EXPECT_EQ(fitWidth(3, ""), "   ");
  EXPECT_EQ(fitWidth(0, "abc"), "");
}

TEST(TextFit, SetCharAtChangesOnlyIndicesInsideTheText) {
  EXPECT_EQ(setCharAt('|', 0, "   "), "|  ");
  EXPECT_EQ(setCharAt('|', 2, "   "), "  |");
  // Index 3 is one past three blanks, so the text neither changes nor grows.
  EXPECT_EQ(setCharAt('|', 3, "   "), "   ");
  EXPECT_EQ(setCharAt('|', -1, "   "), "   ");
  EXPECT_EQ(setCharAt('|', 0, ""), "");
}
