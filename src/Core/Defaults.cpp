/*
 * Prices rewards in gold as exact fractions. Tables built on first use hold a price or an
 * experience amount per tier or rarity, indexed by the enumerator's position, so the member order
 * in Core/Enumerations.h is part of the data. Tome and gem prices scale the level 50 experience by
 * level / 50 and by the coefficient per thousand points. defaultWeightMap draws on these functions
 * and passes one map through insertWeight for each key.
 */
#include "Core/Defaults.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Core {

namespace {

// Precondition: the value is a declared member, since the tables below are read without a bounds
// check.
template <class E>
std::size_t indexOf(E value) {
  return static_cast<std::size_t>(value);
}

// The level as an exact rational over 50, with levels below 1 counted as 1.
Rational levelOverFifty(std::int64_t collectionLevel) {
  // Levels 0 and -3 both give 1/50; level 75 gives 3/2.
  std::int64_t effective = collectionLevel < 1 ? 1 : collectionLevel;
  return Rational(mpz_class(static_cast<long>(effective)), mpz_class(50));
}

Rational perThousand(const Rational& xpCoefficient) { return xpCoefficient * ratio(1, 1000); }

constexpr std::array<TomeTier, 4> kTiersDescending = {TomeTier::Mythic, TomeTier::Mega,
                                                      TomeTier::Major, TomeTier::Modest};
constexpr std::array<Tag, 6> kFactionsDescending = {Tag::Beast,     Tag::Cenarion, Tag::Undead,
                                                    Tag::Blackrock, Tag::Horde,    Tag::Alliance};

}  // namespace

const Rational& coinsGoldValue() {
  static const Rational value(1);
  return value;
}

const Rational& arcEnergyGoldValue() {
  static const Rational value = ratio(1, 5);
  return value;
}

const Rational& rareCoreGoldValue() {
  static const Rational value(300);
  return value;
}

const Rational& xpCoefficientDefault() {
  static const Rational value(20);
  return value;
}

const Rational& epicCoreGoldValue(EpicCoreBaseline baseline) {
  static const std::array<Rational, 2> values = {Rational(1000), Rational(1500)};
  return values[indexOf(baseline)];
}

const Rational& troopChoiceGoldValue(GRIDRarity rarity) {
  // GRIDCommon is 90 gold and GRIDEpic 57.69, so the price falls as rarity rises. Rational reduces
  // each fraction, 6750/100 to 135/2.
  static const std::array<Rational, 4> values = {ratio(9000, 100), ratio(6750, 100),
                                                 ratio(6429, 100), ratio(5769, 100)};
  return values[indexOf(rarity)];
}

const Rational& leaderChoiceGoldValue(GRIDRarity rarity) {
  static const std::array<Rational, 4> values = {ratio(12000, 100), ratio(9000, 100),
                                                 ratio(8571, 100), ratio(7692, 100)};
  return values[indexOf(rarity)];
}

std::int64_t tomePageCount(TomeTier tier) {
  // Only the page count, 5 against 11, makes a Mythic tome worth more than a Mega one.
  static constexpr std::array<std::int64_t, 4> pages = {1, 3, 5, 11};
  return pages[indexOf(tier)];
}

const Rational& tomeXPAtCL50(TomeTier tier) {
  static const std::array<Rational, 4> values = {Rational(500), Rational(1000), Rational(5000),
                                                 Rational(5000)};
  return values[indexOf(tier)];
}

const Rational& gemXPAtCL50(TomeTier tier) {
  static const std::array<Rational, 4> values = {Rational(5000), Rational(10000), Rational(25000),
                                                 Rational(25000)};
  return values[indexOf(tier)];
}

Rational starTomeGoldValue(GRIDRarity troopRarity, GRIDRarity leaderRarity) {
  // With both rarities at GRIDCommon: 2 x 90 + 120 = 300, and 21/20 of that is 315.
  Rational sum =
      Rational(2) * troopChoiceGoldValue(troopRarity) + leaderChoiceGoldValue(leaderRarity);
  return sum * ratio(21, 20);
}

Rational rareOMaticDefault(const Rational& arcEnergy, const Rational& rareCore) {
  // With arc energy at 1/5 and the rare core at 300: 1260 + 500 + 300 - 900 = 1160.
  return ((Rational(1260) + Rational(2500) * arcEnergy) + rareCore) - Rational(900);
}

Rational tomeXPAtCL(TomeTier tier, std::int64_t collectionLevel) {
  return tomeXPAtCL50(tier) * levelOverFifty(collectionLevel);
}

Rational tomeGoldValue(const Rational& xpCoefficient, TomeTier tier, std::int64_t collectionLevel,
                       const Rational& multiplier) {
  // Major at level 25, coefficient 20, multiplier 1: 1/50 x 1000 x 1/2 = 10 gold per page, times 3
  // pages = 30.
  Rational experienceValue = perThousand(xpCoefficient) * tomeXPAtCL(tier, collectionLevel);
  Rational pages(static_cast<long>(tomePageCount(tier)));
  return experienceValue * pages * multiplier;
}

Rational gemGoldValue(const Rational& xpCoefficient, TomeTier tier, std::int64_t collectionLevel) {
  // No page count enters here: Modest at level 50 and coefficient 20 is 1/50 x 5000 = 100 gold.
  return perThousand(xpCoefficient) * gemXPAtCL50(tier) * levelOverFifty(collectionLevel);
}

WeightMap defaultWeightMap(std::int64_t collectionLevel) {
  auto tomeValue = [&](TomeTier tier) {
    return Weight{tomeGoldValue(xpCoefficientDefault(), tier, collectionLevel, Rational(1))};
  };
  WeightMap map;
  // Four tiers by six factions give 24 of the 33 entries. The price is computed once per tier
  // because the faction does not affect it.
  for (TomeTier tier : kTiersDescending) {
    const Weight value = tomeValue(tier);
    for (Tag faction : kFactionsDescending) {
      map = insertWeight(Tome(tier, FactionFlavour(faction)), value, std::move(map));
    }
  }
  // Mythic gets a generic entry and no leader one; the loop below does the reverse for the other
  // three tiers.
  map = insertWeight(Tome(TomeTier::Mythic, GenericFlavour), tomeValue(TomeTier::Mythic),
                     std::move(map));
  for (TomeTier tier : {TomeTier::Mega, TomeTier::Major, TomeTier::Modest}) {
    map = insertWeight(Tome(tier, LeaderFlavour), tomeValue(tier), std::move(map));
  }
  map = insertWeight(EpicCore, Weight{epicCoreGoldValue(EpicCoreBaseline::ECDailyOffers)},
                     std::move(map));
  map = insertWeight(LeaderChoice, Weight{leaderChoiceGoldValue(GRIDRarity::GRIDCommon)},
                     std::move(map));
  map = insertWeight(TroopChoice, Weight{troopChoiceGoldValue(GRIDRarity::GRIDCommon)},
                     std::move(map));
  map = insertWeight(ArcEnergy, Weight{arcEnergyGoldValue()}, std::move(map));
  map = insertWeight(Coins, Weight{coinsGoldValue()}, std::move(map));
  return map;
}

}  // namespace Core
