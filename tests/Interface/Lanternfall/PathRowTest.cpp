/*
 * Checks the text and the drawing of one row of the path list, using sample paths built from a
 * score, the tickets spent and a claimed mask.
 */
#include "Interface/Lanternfall/PathRow.h"

#include <gtest/gtest.h>

#include <string>

#include "Interface/Lanternfall/ResultSamples.h"

namespace Interface::Lanternfall {
namespace {

using Core::Rational;
using Core::ratio;
using testing::scored;

struct RowCase {
  Rational score;
  std::uint32_t spent;
  std::string text;
};

// The rounded score and its "g" are padded or cut to eight characters, then one space and the
// tickets follow. So 20.5 becomes "20g" with five spaces of padding, and the cut can remove digits
// without any sign of it.
TEST(PathRowText, RoundedScoreInAnEightCharacterFieldThenTheTickets) {
  const RowCase cases[] = {
      {ratio(41, 2), 33200, "20g      33200sh"},
      {0, 0, "0g       0sh"},
      {ratio(7, 2), 1, "4g       1sh"},
      {ratio(5, 2), 67251, "2g       67251sh"},
      {ratio(-3, 2), 500, "-2g      500sh"},
      {1234567, 10, "1234567g 10sh"},       // seven digits fill the field with the g
      {12345678, 10, "12345678 10sh"},      // eight digits lose the g
      {123456789, 10, "12345678 10sh"},     // nine digits also lose the last digit
      {ratio(25, 3), 4294967295u, "8g       4294967295sh"},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(pathRowText(scored(c.score, c.spent)), c.text);
  }
}

TEST(PathRowText, DoesNotShowTheClaimedNodesOrTheEfficiency) {
  Engine::ScoredPath path = scored(10, 700, 0b111);
  path.spEfficiency = Core::Efficiency{ratio(1, 3)};
  EXPECT_EQ(pathRowText(path), pathRowText(scored(10, 700, 0)));
}

TEST(DrawPathRow, SelectedRowsUseTheSelectedAttributeOverTheTextOnly) {
  const Engine::ScoredPath path = scored(ratio(41, 2), 33200);
  // The row is passed as a function of the selected flag, so that the helper can ask for either
  // form. The row index 7 must not show in the text.
  testing::expectRowLine([&](bool selected) { return drawPathRow(7, selected, path); },
                         "20g      33200sh");
}

}  // namespace
}  // namespace Interface::Lanternfall
