/*
 * Checks the default gold values of rewards and the weight map built from them, in exact
 * fractions. The tests go from the named constants through experience by tier and level to the
 * gold values of tomes and gems, and end with the map that gathers them under reward categories.
 * Levels below 1 count as 1 and there is no upper cap, so the largest 64-bit level is used to show
 * that results grow past 64 bits without loss.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Core/Defaults.h"

namespace {

using namespace Core;

// The tests index their tables of expected values by position in this array, so its order must
// stay the order of those columns. The same holds for the rarities below.
constexpr TomeTier kTiers[] = {TomeTier::Modest, TomeTier::Major, TomeTier::Mega, TomeTier::Mythic};
constexpr GRIDRarity kRarities[] = {GRIDRarity::GRIDCommon, GRIDRarity::GRIDUncommon,
                                    GRIDRarity::GRIDRare, GRIDRarity::GRIDEpic};
// expectedBaseEntries relies on this being the order in which the weight map sorts its factions.
constexpr Tag kFactions[] = {Tag::Alliance, Tag::Horde,    Tag::Blackrock,
                             Tag::Undead,   Tag::Cenarion, Tag::Beast};
constexpr std::int64_t kMaxLevel = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinLevel = std::numeric_limits<std::int64_t>::min();

// Takes decimal text because the expected values it is used for do not fit into a 64-bit integer
// literal.
Rational big(const char* decimal) { return Rational(mpz_class(decimal)); }

// Comparing the printed form checks numerator and denominator themselves: 67.50 has to be held as
// 135/2 and 76.92 as 1923/25.
TEST(Defaults, NamedValuesAreHeldReduced) {
  struct Case {
    const char* name;
    Rational value;
    const char* shown;
  } cases[] = {
      {"coins", coinsGoldValue(), "1 % 1"},
      {"arc energy", arcEnergyGoldValue(), "1 % 5"},
      {"rare core", rareCoreGoldValue(), "300 % 1"},
      {"xp coefficient", xpCoefficientDefault(), "20 % 1"},
      {"epic core, daily offers", epicCoreGoldValue(EpicCoreBaseline::ECDailyOffers), "1000 % 1"},
      {"epic core, store exchange", epicCoreGoldValue(EpicCoreBaseline::ECStoreExchange),
       "1500 % 1"},
      {"troop common", troopChoiceGoldValue(GRIDRarity::GRIDCommon), "90 % 1"},
      {"troop uncommon", troopChoiceGoldValue(GRIDRarity::GRIDUncommon), "135 % 2"},
      {"troop rare", troopChoiceGoldValue(GRIDRarity::GRIDRare), "6429 % 100"},
      {"troop epic", troopChoiceGoldValue(GRIDRarity::GRIDEpic), "5769 % 100"},
      {"leader common", leaderChoiceGoldValue(GRIDRarity::GRIDCommon), "120 % 1"},
      {"leader uncommon", leaderChoiceGoldValue(GRIDRarity::GRIDUncommon), "90 % 1"},
      {"leader rare", leaderChoiceGoldValue(GRIDRarity::GRIDRare), "8571 % 100"},
      {"leader epic", leaderChoiceGoldValue(GRIDRarity::GRIDEpic), "1923 % 25"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.value), c.shown) << c.name;
  EXPECT_EQ(troopChoiceGoldValue(GRIDRarity::GRIDCommon),
            leaderChoiceGoldValue(GRIDRarity::GRIDUncommon));
}

// Compares addresses, not values: a repeated call must return a reference to the same object
// instead of building a new one.
TEST(Defaults, NamedValuesAreSharedInstances) {
  EXPECT_EQ(&arcEnergyGoldValue(), &arcEnergyGoldValue());
  EXPECT_EQ(&leaderChoiceGoldValue(GRIDRarity::GRIDEpic),
            &leaderChoiceGoldValue(GRIDRarity::GRIDEpic));
}

// Mega and Mythic differ in pages, 5 against 11, but give the same experience. The gold value of a
// Mythic tome therefore exceeds that of a Mega tome through its pages alone.
TEST(Defaults, TierTablesGiveMythicTheExperienceOfMega) {
  const std::int64_t pages[] = {1, 3, 5, 11};
  const long tomeXP[] = {500, 1000, 5000, 5000};
  const long gemXP[] = {5000, 10000, 25000, 25000};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(show(kTiers[i]));
    EXPECT_EQ(tomePageCount(kTiers[i]), pages[i]);
    EXPECT_EQ(tomeXPAtCL50(kTiers[i]), Rational(tomeXP[i]));
    EXPECT_EQ(gemXPAtCL50(kTiers[i]), Rational(gemXP[i]));
  }
}

// Experience is the level times a rate for the tier, 10 for Modest, 20 for Major and 100 for Mega
// and Mythic, so Major at 51 gives 1020. The last case is ten times the largest level, which no
// 64-bit integer can hold.
TEST(Defaults, TomeExperienceClampsLowLevelsAtOneAndIsUncapped) {
  struct Case {
    TomeTier tier;
    std::int64_t level;
    Rational xp;
  } cases[] = {
      {TomeTier::Modest, 1, 10},
      {TomeTier::Modest, 0, 10},
      {TomeTier::Modest, -7, 10},
      {TomeTier::Modest, kMinLevel, 10},
      {TomeTier::Modest, 7, 70},
      {TomeTier::Modest, 50, 500},
      {TomeTier::Major, 51, 1020},
      {TomeTier::Mega, 51, 5100},
      {TomeTier::Mythic, 51, 5100},
      {TomeTier::Mythic, 1, 100},
      {TomeTier::Modest, kMaxLevel, big("92233720368547758070")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tomeXPAtCL(c.tier, c.level), c.xp) << show(c.tier) << " at " << c.level;
  }
}

// The expected values follow coefficient times experience / 1000 times pages times multiplier. For
// a Major tome at level 50 that is 20 * 1000 / 1000 * 3 = 60, and for a Modest one at level 1 it
// is 20 * 10 / 1000 = 1/5.
TEST(Defaults, TomeGoldValue) {
  struct Case {
    Rational coefficient;
    TomeTier tier;
    std::int64_t level;
    Rational multiplier;
    Rational gold;
  } cases[] = {
      // Default inputs at level 50 and at level 1 and below.
      {20, TomeTier::Modest, 50, 1, 10},
      {20, TomeTier::Major, 50, 1, 60},
      {20, TomeTier::Mega, 50, 1, 500},
      {20, TomeTier::Mythic, 50, 1, 1100},
      {20, TomeTier::Modest, 1, 1, ratio(1, 5)},
      {20, TomeTier::Major, 1, 1, ratio(6, 5)},
      {20, TomeTier::Mega, 0, 1, 10},
      {20, TomeTier::Mythic, -5, 1, 22},
      // Coefficient 1 reduces; multipliers and signs carry through.
      {1, TomeTier::Modest, 50, 1, ratio(1, 2)},
      {1, TomeTier::Mythic, 50, 1, 55},
      {20, TomeTier::Major, 50, ratio(1, 2), 30},
      {20, TomeTier::Mythic, 50, ratio(1, 2), 550},
      {20, TomeTier::Mega, 50, 0, 0},
      {-20, TomeTier::Major, 50, 1, -60},
      {20, TomeTier::Mythic, 50, -1, -1100},
      // The largest level is used unchanged: (2^63 - 1) / 5.
      {20, TomeTier::Modest, kMaxLevel, 1,
       Rational(mpz_class("9223372036854775807"), mpz_class(5))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tomeGoldValue(c.coefficient, c.tier, c.level, c.multiplier), c.gold)
        << show(c.coefficient) << " " << show(c.tier) << " " << c.level << " "
        << show(c.multiplier);
  }
}

// With equal experience the ratio of the two values is that of their pages, whatever the level.
// Multiplying crosswise, by 11 and by 5, checks this without a division.
TEST(Defaults, MegaAndMythicTomesStandFiveToEleven) {
  for (std::int64_t level : {-3, 1, 17, 50, 999}) {
    Rational mega = tomeGoldValue(ratio(3, 7), TomeTier::Mega, level, ratio(2, 3));
    Rational mythic = tomeGoldValue(ratio(3, 7), TomeTier::Mythic, level, ratio(2, 3));
    EXPECT_EQ(mega * Rational(11), mythic * Rational(5)) << level;
  }
}

// Gems follow the tome rule without pages and multiplier: 20 * 5000 / 1000 = 100 for Modest at
// level 50. Mega and Mythic have the same experience, so their columns are equal throughout.
TEST(Defaults, GemGoldValue) {
  struct Case {
    Rational coefficient;
    std::int64_t level;
    Rational byTier[4];
  } cases[] = {
      {20, 50, {100, 200, 500, 500}},
      {20, 1, {2, 4, 10, 10}},
      {20, 0, {2, 4, 10, 10}},
      {20, -5, {2, 4, 10, 10}},
      {20, 51, {102, 204, 510, 510}},
      {1, 50, {5, 10, 25, 25}},
      {ratio(3, 7), 50, {ratio(15, 7), ratio(30, 7), ratio(75, 7), ratio(75, 7)}},
      {-20, 50, {-100, -200, -500, -500}},
      {0, 50, {0, 0, 0, 0}},
      {20,
       kMaxLevel,
       {big("18446744073709551614"), big("36893488147419103228"), big("92233720368547758070"),
        big("92233720368547758070")}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gemGoldValue(c.coefficient, kTiers[i], c.level), c.byTier[i])
          << show(c.coefficient) << " " << show(kTiers[i]) << " " << c.level;
    }
  }
}

// The entries equal 2.1 times the troop value plus 1.05 times the leader value. For common and
// common that is 189 + 126 = 315. Since the two factors differ, swapping rows and columns would be
// noticed.
TEST(Defaults, StarTomeTableRowsAreTroopRarityColumnsLeaderRarity) {
  const Rational table[4][4] = {
      {315, ratio(567, 2), ratio(557991, 2000), ratio(134883, 500)},
      {ratio(1071, 4), ratio(945, 4), ratio(463491, 2000), ratio(55629, 250)},
      {ratio(261009, 1000), ratio(229509, 1000), ratio(450009, 2000), ratio(8631, 40)},
      {ratio(247149, 1000), ratio(215649, 1000), ratio(422289, 2000), ratio(40383, 200)},
  };
  for (int troop = 0; troop < 4; ++troop) {
    for (int leader = 0; leader < 4; ++leader) {
      EXPECT_EQ(starTomeGoldValue(kRarities[troop], kRarities[leader]), table[troop][leader])
          << show(kRarities[troop]) << " " << show(kRarities[leader]);
    }
  }
}

// The cases fit 360 + 2500 * arcEnergy + rareCore: the defaults give 360 + 500 + 300 = 1160, and
// an arc energy of -1/5 gives 360 - 500 = -140. Negative results are not cut off at zero.
TEST(Defaults, RareOMaticDefault) {
  struct Case {
    Rational arcEnergy, rareCore, value;
  } cases[] = {
      {arcEnergyGoldValue(), rareCoreGoldValue(), 1160},
      {0, 0, 360},
      {ratio(-1, 5), 0, -140},
      {ratio(1, 3), ratio(1, 7), ratio(7560 + 17500 + 3, 21)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rareOMaticDefault(c.arcEnergy, c.rareCore), c.value)
        << show(c.arcEnergy) << " " << show(c.rareCore);
  }
}

// The 33 entries in category order, tomes valued by tier.
std::vector<std::pair<RewardCategory, Weight>> expectedBaseEntries(const Rational (&tome)[4]) {
  std::vector<std::pair<RewardCategory, Weight>> entries;
  // Each tier adds six factions and one further flavour, which makes 28 tomes; the five fixed
  // rewards below bring the list to 33.
  for (int i = 0; i < 4; ++i) {
    for (Tag faction : kFactions) {
      entries.push_back({Tome(kTiers[i], FactionFlavour(faction)), Weight{tome[i]}});
    }
    // The seventh flavour depends on the tier: Mythic tomes are priced as generic, the lower three
    // tiers as leader tomes.
    TomeFlavour other = kTiers[i] == TomeTier::Mythic ? GenericFlavour : LeaderFlavour;
    entries.push_back({Tome(kTiers[i], other), Weight{tome[i]}});
  }
  // These five do not depend on the level, so they stay the same in the tests for low levels.
  entries.push_back({Coins, Weight{1}});
  entries.push_back({ArcEnergy, Weight{ratio(1, 5)}});
  entries.push_back({TroopChoice, Weight{90}});
  entries.push_back({LeaderChoice, Weight{120}});
  entries.push_back({EpicCore, Weight{1000}});
  return entries;
}

// Copies the entries in the map's own order, so a comparison by position also checks how
// categories sort.
std::vector<std::pair<RewardCategory, Weight>> entriesOf(const WeightMap& map) {
  return {map.unWeightMap.begin(), map.unWeightMap.end()};
}

TEST(Defaults, DefaultWeightMapAtLevelFifty) {
  const Rational tome[4] = {10, 60, 500, 1100};
  WeightMap map = defaultWeightMap(50);
  // Has to stop the test on a wrong size, because the loop below indexes `actual` up to the
  // expected 33.
  ASSERT_EQ(map.unWeightMap.size(), 33u);
  auto expected = expectedBaseEntries(tome);
  auto actual = entriesOf(map);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(show(actual[i]), show(expected[i])) << "entry " << i;
  }
}

// Some of these rewards have gold values of their own, as tested above, and are still left out of
// the map.
TEST(Defaults, DefaultWeightMapLeavesOutTheRewardsItDoesNotPrice) {
  WeightMap map = defaultWeightMap(50);
  RewardCategory absent[] = {Tome(TomeTier::Modest, GenericFlavour),
                             Tome(TomeTier::Major, GenericFlavour),
                             Tome(TomeTier::Mega, GenericFlavour),
                             Tome(TomeTier::Mythic, LeaderFlavour),
                             Tome(TomeTier::Modest, FactionFlavour(Tag::Melee)),
                             TinkersGem(TomeTier::Modest),
                             TinkersGem(TomeTier::Major),
                             TinkersGem(TomeTier::Mega),
                             TinkersGem(TomeTier::Mythic),
                             BigRedButton,
                             RareOMatic,
                             StarTome};
  for (const auto& category : absent) {
    // Looking a category up gives an empty weight when it is absent, so the count is what tells a
    // missing entry from one priced at zero.
    EXPECT_EQ(map.unWeightMap.count(category), 0u) << show(category);
    EXPECT_EQ(lookupWeight(category, map), Weight{}) << show(category);
  }
  // The counterpart to the list above: the flavour that is missing in one tier is present in the
  // other.
  EXPECT_EQ(lookupWeight(Tome(TomeTier::Mythic, GenericFlavour), map), Weight{1100});
  EXPECT_EQ(lookupWeight(Tome(TomeTier::Mega, LeaderFlavour), map), Weight{500});
}

TEST(Defaults, DefaultWeightMapClampsLowLevels) {
  const Rational tome[4] = {ratio(1, 5), ratio(6, 5), 10, 22};
  WeightMap atOne = defaultWeightMap(1);
  // The whole list is compared as text; the clamped levels after it need just equality with this
  // map.
  EXPECT_EQ(show(entriesOf(atOne)), show(expectedBaseEntries(tome)));
  EXPECT_EQ(defaultWeightMap(0), atOne);
  EXPECT_EQ(defaultWeightMap(-3), atOne);
  EXPECT_EQ(defaultWeightMap(kMinLevel), atOne);
}

TEST(Defaults, DefaultWeightMapGrowsWithTheLevel) {
  WeightMap map = defaultWeightMap(kMaxLevel);
  ASSERT_EQ(map.unWeightMap.size(), 33u);
  // 20 * 100 * level / 1000 * 11 is 22 times the level, here 22 * (2^63 - 1), while the epic core
  // keeps its fixed value.
  EXPECT_EQ(lookupWeight(Tome(TomeTier::Mythic, FactionFlavour(Tag::Beast)), map),
            Weight{big("202914184810805067754")});
  EXPECT_EQ(lookupWeight(EpicCore, map), Weight{1000});
}

}  // namespace
