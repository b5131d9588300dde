/*
 * Checks the exact multipliers that a configuration's faction and leader weights yield, and the
 * text these records print as. The tests start from the default configuration, put other weights
 * into it through withWeights, and compare fractions exactly, so no tolerance is involved. In
 * these cases a faction gets the larger of its own weight and a generic value common to all six,
 * and both kinds of multiplier are zero when no faction carries weight.
 */
#include "Config/TomeMultiplier.h"

#include <gtest/gtest.h>

#include <string>

#include "Config/UserConfig.h"
#include "Core/Show.h"

namespace {

using Config::defaultConfig;
using Config::factionMultipliers;
using Config::FactionMultiplier;
using Config::factionWeightsFromList;
using Config::leaderMultiplier;
using Config::UserConfig;
using Core::ratio;
using Core::Tag;

// Both weights are taken by value and moved in, so a caller can pass the same map again.
UserConfig withWeights(Config::FactionWeights weights, Core::Rational leaderWeight = 1) {
  UserConfig c = defaultConfig();
  c.rewardConfig.rcFactionWeights = std::move(weights);
  c.rewardConfig.rcLeaderWeight = std::move(leaderWeight);
  return c;
}

TEST(TomeMultipliers, DefaultConfig) {
  auto records = factionMultipliers(defaultConfig());
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records.front().fmFaction, Tag::Alliance);
  EXPECT_EQ(records.back().fmFaction, Tag::Beast);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].fmFaction, Config::kFactionsInTagOrder[i]);
    EXPECT_EQ(records[i].fmWeight, Core::Rational(1));
    // 99/94 is a little above the weight of 1, so the generic value applies to all six.
    EXPECT_EQ(records[i].fmMultiplier, ratio(99, 94));
  }
  EXPECT_EQ(leaderMultiplier(defaultConfig()), (Config::LeaderMultiplier{1, ratio(29, 24)}));
}

TEST(TomeMultipliers, WeightAboveGenericKeepsItsOwnValue) {
  auto weights = defaultConfig().rewardConfig.rcFactionWeights;
  weights[Tag::Horde] = 2;
  auto records = factionMultipliers(withWeights(weights));
  // This makes 117/94, about 1.24, which is below Horde's 2 but above the others' 1.
  Core::Rational generic = ratio(99 + 18, 94);  // Horde's 18 minis count twice
  for (const auto& r : records) {
    EXPECT_EQ(r.fmMultiplier, r.fmFaction == Tag::Horde ? Core::Rational(2) : generic)
        << Core::show(r);
  }
}

TEST(TomeMultipliers, EmptyOrNonFactionMapsGiveZero) {
  for (const auto& weights :
       {Config::FactionWeights{}, factionWeightsFromList({{Tag::Melee, 5}})}) {
    // The leader weight of 3 is not zero, so a zero leader multiplier below must come from the
    // faction weights.
    auto records = factionMultipliers(withWeights(weights, 3));
    ASSERT_EQ(records.size(), 6u);
    for (const auto& r : records) {
      EXPECT_TRUE(r.fmWeight.isZero());
      EXPECT_TRUE(r.fmMultiplier.isZero());
    }
    EXPECT_TRUE(leaderMultiplier(withWeights(weights, 3)).lmMultiplier.isZero());
  }
  // The reverse case: the factions have weight and the leader has none.
  EXPECT_EQ(leaderMultiplier(withWeights(defaultConfig().rewardConfig.rcFactionWeights, 0)),
            (Config::LeaderMultiplier{0, 0}));
}

TEST(TomeMultipliers, RecordsCompareReducedWeights) {
  EXPECT_EQ((FactionMultiplier{Tag::Horde, ratio(2, 4), 1}),
            (FactionMultiplier{Tag::Horde, ratio(1, 2), 1}));
  EXPECT_NE((FactionMultiplier{Tag::Horde, 1, 1}), (FactionMultiplier{Tag::Beast, 1, 1}));
}

TEST(TomeMultipliers, PrintableForms) {
  FactionMultiplier f{Tag::Horde, ratio(-1, 2), ratio(99, 94)};
  EXPECT_EQ(Core::show(f),
            "FactionMultiplier {fmFaction = Horde, fmWeight = (-1) % 2, fmMultiplier = 99 % 94}");
  std::string enclosed;
  // At precedence 11 the record is put in parentheses, as for a constructor's argument in Haskell.
  showsPrec(11, Config::LeaderMultiplier{1, ratio(29, 24)}, enclosed);
  EXPECT_EQ(enclosed, "(LeaderMultiplier {lmWeight = 1 % 1, lmMultiplier = 29 % 24})");
  std::vector<FactionMultiplier> two = {f, {Tag::Beast, 0, 0}};
  EXPECT_EQ(Core::show(two),
            "[FactionMultiplier {fmFaction = Horde, fmWeight = (-1) % 2, fmMultiplier = 99 % 94},"
            "FactionMultiplier {fmFaction = Beast, fmWeight = 0 % 1, fmMultiplier = 0 % 1}]");
}

}  // namespace
