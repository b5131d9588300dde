/*
 * Checks how a UserConfig becomes a map from reward to weight. The first test fixes the complete
 * map for the default configuration, and the others change a few settings and look at the entries
 * that should move or stay. Weights are exact fractions, so they are compared for equality with no
 * tolerance. The default figures also serve as the base for the worked numbers in the later tests.
 */
#include "Config/WeightMerge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Config/TomeMultiplier.h"
#include "Config/UserConfig.h"
#include "Core/Show.h"

namespace {

using Config::defaultConfig;
using Config::factionWeightsFromList;
using Config::mergeConfig;
using Config::UserConfig;
using Core::FactionFlavour;
using Core::GenericFlavour;
using Core::LeaderFlavour;
using Core::lookupWeight;
using Core::ratio;
using Core::Rational;
using Core::RewardCategory;
using Core::Tag;
using Core::Tome;
using Core::TomeTier;
using Core::WeightMap;

// In ascending order, since the first test uses the position in this array as the index into its
// tables of expected tome weights.
constexpr TomeTier kTiers[] = {TomeTier::Modest, TomeTier::Major, TomeTier::Mega,
                               TomeTier::Mythic};

// Looks the key up and unwraps the number, so that it can be compared with a plain Rational.
Rational weightOf(const WeightMap& map, const RewardCategory& key) {
  return lookupWeight(key, map).unWeight;
}

TEST(WeightMerge, DefaultConfigGivesTheFortyThreeEntries) {
  // The count is 8 single rewards, 3 gems and 32 tomes, 43 in all. The tomes are 4 tiers times 8
  // flavours: generic, leader and the six factions.
  std::vector<std::pair<RewardCategory, Rational>> expected = {
      {Core::Coins, 1},
      {Core::ArcEnergy, ratio(1, 5)},
      {Core::TroopChoice, 90},
      {Core::LeaderChoice, 120},
      {Core::EpicCore, 1000},
      {Core::BigRedButton, 80},
      {Core::RareOMatic, 1160},
      {Core::StarTome, 315},
      {Core::TinkersGem(TomeTier::Modest), 100},
      {Core::TinkersGem(TomeTier::Major), 200},
      {Core::TinkersGem(TomeTier::Mega), 500},
  };
  // Both rows grow by the same tier factors, 1, 6, 50 and 110. For leaders 145/12 times 6 is
  // 145/2, and times 110 it is 7975/6.
  const Rational tomes[] = {ratio(495, 47), ratio(2970, 47), ratio(24750, 47), ratio(54450, 47)};
  const Rational leaderTomes[] = {ratio(145, 12), ratio(145, 2), ratio(3625, 6), ratio(7975, 6)};
  for (int i = 0; i < 4; ++i) {
    expected.push_back({Tome(kTiers[i], GenericFlavour), tomes[i]});
    expected.push_back({Tome(kTiers[i], LeaderFlavour), leaderTomes[i]});
    // With the default faction weights each faction tome is worth as much as the generic one of
    // its tier.
    for (Tag f : Config::kFactionsInTagOrder) {
      expected.push_back({Tome(kTiers[i], FactionFlavour(f)), tomes[i]});
    }
  }
  WeightMap merged = mergeConfig(defaultConfig());
  // Equal sizes together with finding each expected key below also rule out additional entries.
  EXPECT_EQ(merged.unWeightMap.size(), 43u);
  ASSERT_EQ(expected.size(), 43u);
  for (const auto& [key, weight] : expected) {
    auto it = merged.unWeightMap.find(key);
    ASSERT_NE(it, merged.unWeightMap.end()) << Core::show(key);
    EXPECT_EQ(it->second.unWeight, weight) << Core::show(key);
  }
  // Gems stop at Mega; a Mythic gem gets no entry at all, not even one of zero.
  EXPECT_EQ(merged.unWeightMap.count(Core::TinkersGem(TomeTier::Mythic)), 0u);
}

TEST(WeightMerge, HordeAndHalfBeast) {
  UserConfig c = defaultConfig();
  // Replaces the default weights, so four factions have no entry. Beast, at half the weight of
  // Horde, gets 550 against 1100, and the four left out get the generic value of 14025/47 and not
  // zero.
  c.rewardConfig.rcFactionWeights =
      factionWeightsFromList({{Tag::Horde, 1}, {Tag::Beast, ratio(1, 2)}});
  WeightMap merged = mergeConfig(c);
  EXPECT_EQ(merged.unWeightMap.size(), 43u);
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, FactionFlavour(Tag::Horde))), Rational(1100));
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, FactionFlavour(Tag::Beast))), Rational(550));
  for (Tag f : {Tag::Alliance, Tag::Blackrock, Tag::Undead, Tag::Cenarion}) {
    EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, FactionFlavour(f))), ratio(14025, 47));
  }
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, GenericFlavour)), ratio(14025, 47));
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, LeaderFlavour)), ratio(1100, 3));
}

TEST(WeightMerge, SettingsThatPlayNoPart) {
  WeightMap base = mergeConfig(defaultConfig());
  UserConfig c = defaultConfig();
  // None of these four settings reaches the map: the rare core value, a weight for a tag that is
  // no faction, topN and the budget. Their values are far from the defaults, so any influence
  // would show in the comparison.
  c.rewardConfig.rcRareCoreValue = -7;
  c.rewardConfig.rcFactionWeights[Tag::Melee] = 1000;
  c.topN = -3;
  c.budgetTickets = 0;
  EXPECT_EQ(mergeConfig(c), base);
  EXPECT_EQ(Config::resolvedWeightMap(c), mergeConfig(c));
}

TEST(WeightMerge, CopiedValuesAndRarities) {
  UserConfig c = defaultConfig();
  auto& rc = c.rewardConfig;
  // Values are copied as they are, without clamping, so a negative one stays negative.
  rc.rcCoinsValue = ratio(-3, 4);
  rc.rcAEValue = 2;
  rc.rcEpicCoreValue = 1500;
  rc.rcBRBValue = 0;
  rc.rcRareOMaticValue = ratio(7, 3);
  rc.rcStarTomeValue = 1;
  rc.rcTroopRarity = Core::GRIDRarity::GRIDRare;
  rc.rcLeaderRarity = Core::GRIDRarity::GRIDEpic;
  WeightMap merged = mergeConfig(c);
  EXPECT_EQ(weightOf(merged, Core::Coins), ratio(-3, 4));
  EXPECT_EQ(weightOf(merged, Core::ArcEnergy), Rational(2));
  EXPECT_EQ(weightOf(merged, Core::EpicCore), Rational(1500));
  // Checks for the entry as well as its value: a reward worth 0 stays in the map.
  EXPECT_EQ(merged.unWeightMap.count(Core::BigRedButton), 1u);
  EXPECT_EQ(weightOf(merged, Core::BigRedButton), Rational(0));
  EXPECT_EQ(weightOf(merged, Core::RareOMatic), ratio(7, 3));
  EXPECT_EQ(weightOf(merged, Core::StarTome), Rational(1));
  // The two choice rewards are computed and not copied. Under this configuration they come to
  // 64.29 and 76.92, against 90 and 120 by default.
  EXPECT_EQ(weightOf(merged, Core::TroopChoice), ratio(6429, 100));
  EXPECT_EQ(weightOf(merged, Core::LeaderChoice), ratio(1923, 25));
}

TEST(WeightMerge, CollectionLevelBelowOneCountsAsOne) {
  UserConfig at1 = defaultConfig(), at0 = defaultConfig(), negative = defaultConfig();
  at1.rewardConfig.rcCollectionLevel = 1;
  at0.rewardConfig.rcCollectionLevel = 0;
  negative.rewardConfig.rcCollectionLevel = -40;
  WeightMap merged = mergeConfig(at1);
  // Gems and tomes grow in proportion to the level. From the default level 50 down to 1, the
  // Modest gem goes from 100 to 2 and the generic tome from 495/47 to 99/470, both a fiftieth.
  EXPECT_EQ(weightOf(merged, Core::TinkersGem(TomeTier::Modest)), Rational(2));
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Modest, GenericFlavour)), ratio(99, 470));
  EXPECT_EQ(mergeConfig(at0), merged);
  EXPECT_EQ(mergeConfig(negative), merged);
}

TEST(WeightMerge, ZeroLeaderWeightAndEmptyFactionsZeroTheTomes) {
  UserConfig noLeaders = defaultConfig();
  noLeaders.rewardConfig.rcLeaderWeight = 0;
  UserConfig noFactions = defaultConfig();
  // With no factions all tomes drop to zero, leader tomes included, while a leader weight of zero
  // affects leader tomes and leaves the generic ones alone. Gems do not depend on factions and
  // keep their value.
  noFactions.rewardConfig.rcFactionWeights = {};
  WeightMap leaderless = mergeConfig(noLeaders), factionless = mergeConfig(noFactions);
  for (TomeTier tier : kTiers) {
    EXPECT_TRUE(weightOf(leaderless, Tome(tier, LeaderFlavour)).isZero());
    EXPECT_FALSE(weightOf(leaderless, Tome(tier, GenericFlavour)).isZero());
  }
  int tomes = 0;
  for (const auto& [key, weight] : factionless.unWeightMap) {
    if (key.kind != Core::RewardKind::Tome) continue;
    ++tomes;
    EXPECT_TRUE(weight.unWeight.isZero()) << Core::show(key);
  }
  // Without this count the loop would also pass on a map that had lost its tomes; zero weights
  // must remain as entries.
  EXPECT_EQ(tomes, 32);
  EXPECT_EQ(weightOf(factionless, Core::TinkersGem(TomeTier::Mega)), Rational(500));
}

TEST(WeightMerge, NegativeCoefficientGivesNegativeTomesAndGems) {
  UserConfig c = defaultConfig();
  // Turns the default results around: the Modest gem goes from 100 to -100 and the Mythic generic
  // tome from 54450/47 to its negative, so nothing is clamped at zero.
  c.rewardConfig.rcXPCoefficient = -20;
  WeightMap merged = mergeConfig(c);
  EXPECT_EQ(weightOf(merged, Core::TinkersGem(TomeTier::Modest)), Rational(-100));
  EXPECT_EQ(weightOf(merged, Tome(TomeTier::Mythic, GenericFlavour)), ratio(-54450, 47));
}

}  // namespace
