/*
 * Checks the three tome multipliers against values worked out by hand from the roster counts. The
 * generic one is the sum of faction weight times minis of that faction, divided by the 94 minis;
 * the leader one does the same with the 24 leaders and then multiplies by the leader weight. The
 * faction one takes the larger of the tag's own weight and the generic. Expected values are exact
 * fractions, so a change in the roster counts changes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Rational.h"
#include "DomainKnowledge/MiniMatchProbability.h"

namespace {

using Core::ratio;
using Core::Rational;
using Core::Tag;
using DomainKnowledge::factionTomeMultiplier;
using DomainKnowledge::FactionWeights;
using DomainKnowledge::genericTomeMultiplier;
using DomainKnowledge::leaderTomeMultiplier;

// Sets the six factions and no other tag. At weight 1 the generic sum is 99, above 94, because
// minis with two factions count twice.
FactionWeights allFactionsAt(const Rational& weight) {
  FactionWeights weights;
  for (Tag faction :
       {Tag::Alliance, Tag::Horde, Tag::Blackrock, Tag::Undead, Tag::Cenarion, Tag::Beast}) {
    weights[faction] = weight;
  }
  return weights;
}

// Worked generic: (18 x 1 + 15 x 1/2) / 94 = 51/188. Worked leader value: (6 x 1 + 4 x 1/2) / 24 =
// 1/3.
const FactionWeights kHordeAndHalfBeast = {{Tag::Horde, 1}, {Tag::Beast, ratio(1, 2)}};

struct MultiplierCase {
  std::string name;
  FactionWeights weights;
  Rational leaderWeight;
  Rational generic;
  Rational leader;
};

class TomeMultipliers : public testing::TestWithParam<MultiplierCase> {};

TEST_P(TomeMultipliers, GenericAndLeaderValues) {
  const MultiplierCase& c = GetParam();
  EXPECT_EQ(genericTomeMultiplier(c.weights), c.generic);
  EXPECT_EQ(leaderTomeMultiplier(c.weights, c.leaderWeight), c.leader);
}

// Negative weights and a negative leader weight pass through with their sign, and an empty map
// gives 0 even with leader weight 7. The names become part of the test names, so they must be
// distinct and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, TomeMultipliers,
    testing::Values(
        MultiplierCase{"DefaultWeights", allFactionsAt(1), 1, ratio(99, 94), ratio(29, 24)},
        MultiplierCase{"HalfLeaderWeight", allFactionsAt(1), ratio(1, 2), ratio(99, 94),
                       ratio(29, 48)},
        MultiplierCase{"HordeAndHalfBeast", kHordeAndHalfBeast, 1, ratio(51, 188), ratio(1, 3)},
        MultiplierCase{"HordeAndHalfBeastDoubleLeader", kHordeAndHalfBeast, 2, ratio(51, 188),
                       ratio(2, 3)},
        MultiplierCase{"CenarionAlone", {{Tag::Cenarion, 1}}, 1, ratio(13, 94), ratio(1, 6)},
        MultiplierCase{"HordeNegative", {{Tag::Horde, -1}}, 1, ratio(-9, 47), ratio(-1, 4)},
        MultiplierCase{"EmptyMap", {}, 7, 0, 0},
        MultiplierCase{"ZeroLeaderWeight", allFactionsAt(1), 0, ratio(99, 94), 0},
        MultiplierCase{"NegativeLeaderWeight", allFactionsAt(1), -1, ratio(99, 94), ratio(-29, 24)},
        MultiplierCase{"AllAtThreeHalves", allFactionsAt(ratio(3, 2)), 1, ratio(297, 188),
                       ratio(29, 16)}),
    [](const testing::TestParamInfo<MultiplierCase>& info) { return info.param.name; });

TEST(TomeMultipliers, FactionMultiplierIsTheLargerOfOwnWeightAndGeneric) {
  struct Case {
    FactionWeights weights;
    Tag tag;
    Rational expected;
  };
  // A tag without a weight counts as 0 in the comparison. With Horde at -1 the generic is -18/94 =
  // -9/47, so Horde gets -9/47, being larger than -1, while Alliance gets 0.
  const std::vector<Case> cases = {
      {allFactionsAt(1), Tag::Beast, ratio(99, 94)},
      {kHordeAndHalfBeast, Tag::Horde, 1},
      {kHordeAndHalfBeast, Tag::Beast, ratio(1, 2)},
      {kHordeAndHalfBeast, Tag::Undead, ratio(51, 188)},
      {{{Tag::Cenarion, 1}}, Tag::Cenarion, 1},
      {{{Tag::Cenarion, 1}}, Tag::Alliance, ratio(13, 94)},
      {{{Tag::Horde, -1}}, Tag::Horde, ratio(-9, 47)},
      {{{Tag::Horde, -1}}, Tag::Alliance, 0},
      {allFactionsAt(-1), Tag::Alliance, -1},  // below zero the own weight is the larger
      {{}, Tag::Alliance, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(factionTomeMultiplier(c.weights, c.tag), c.expected)
        << "tag " << static_cast<int>(c.tag);
  }
}

TEST(TomeMultipliers, ANonFactionKeyChangesOnlyItsOwnFactionMultiplier) {
  FactionWeights weights = allFactionsAt(1);
  // Melee is a trait, so it adds nothing to either sum. Its own multiplier still becomes 5, as 5
  // is larger than 99/94.
  weights[Tag::Melee] = 5;
  EXPECT_EQ(genericTomeMultiplier(weights), ratio(99, 94));
  EXPECT_EQ(leaderTomeMultiplier(weights, 1), ratio(29, 24));
  EXPECT_EQ(factionTomeMultiplier(weights, Tag::Melee), 5);
  EXPECT_EQ(factionTomeMultiplier({{Tag::Melee, 5}}, Tag::Melee), 5);
}

TEST(TomeMultipliers, AFactionAtZeroCountsAsAbsent) {
  const FactionWeights withZero = {{Tag::Horde, 1}, {Tag::Beast, ratio(1, 2)}, {Tag::Undead, 0}};
  EXPECT_EQ(genericTomeMultiplier(withZero), genericTomeMultiplier(kHordeAndHalfBeast));
  EXPECT_EQ(leaderTomeMultiplier(withZero, 1), leaderTomeMultiplier(kHordeAndHalfBeast, 1));
  // With weight 0 or with no weight at all, Undead falls back to the generic 51/188.
  EXPECT_EQ(factionTomeMultiplier(withZero, Tag::Undead),
            factionTomeMultiplier(kHordeAndHalfBeast, Tag::Undead));
}

TEST(TomeMultipliers, AFactionWeightEqualToTheGenericGivesThatValue) {
  FactionWeights weights = {{Tag::Horde, 94}};  // generic: 18 x 94 / 94
  EXPECT_EQ(genericTomeMultiplier(weights), 18);
  // Own weight and generic are now both 18, the tie between the two sides.
  weights[Tag::Melee] = 18;
  EXPECT_EQ(factionTomeMultiplier(weights, Tag::Melee), 18);
}

}  // namespace
