#pragma once

// Default gold-equivalent valuations of rewards. One coin is worth exactly 1
// gold; every value is an exact rational. The enumerations GRIDRarity and
// EpicCoreBaseline are declared in Core/Types.h.

#include <cstdint>

#include "Core/Rational.h"
#include "Core/Types.h"

namespace Core {

// Named values, built once on first use and shared read-only.
const Rational& coinsGoldValue();        // 1
const Rational& arcEnergyGoldValue();    // 1/5
const Rational& rareCoreGoldValue();     // 300
const Rational& xpCoefficientDefault();  // 20: gold per 1000 points of experience

const Rational& epicCoreGoldValue(EpicCoreBaseline baseline);
const Rational& troopChoiceGoldValue(GRIDRarity rarity);
const Rational& leaderChoiceGoldValue(GRIDRarity rarity);

std::int64_t tomePageCount(TomeTier tier);
const Rational& tomeXPAtCL50(TomeTier tier);  // Mega and Mythic are equal
const Rational& gemXPAtCL50(TomeTier tier);   // Mega and Mythic are equal

// (2 x troop choice + 1 x leader choice) x 21/20; the argument order matters.
Rational starTomeGoldValue(GRIDRarity troopRarity, GRIDRarity leaderRarity);

// 360 + 2500 x arcEnergy + rareCore, nothing clamped.
Rational rareOMaticDefault(const Rational& arcEnergy, const Rational& rareCore);

// Collection levels below 1 count as 1; there is no upper bound.
Rational tomeXPAtCL(TomeTier tier, std::int64_t collectionLevel);
Rational tomeGoldValue(const Rational& xpCoefficient, TomeTier tier, std::int64_t collectionLevel,
                       const Rational& multiplier);
Rational gemGoldValue(const Rational& xpCoefficient, TomeTier tier, std::int64_t collectionLevel);

// The base weight map of 33 entries: tomes priced at coefficient 20 and
// multiplier 1 for the level, choices at GRIDCommon, the epic core at
// ECDailyOffers, arc energy and coins at their gold values.
WeightMap defaultWeightMap(std::int64_t collectionLevel);

}  // namespace Core
