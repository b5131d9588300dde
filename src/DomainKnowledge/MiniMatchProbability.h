#pragma once

// Per-faction pool statistics of the roster and the tome multipliers derived
// from the user's faction weights.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Core/Rational.h"
#include "Core/Types.h"

namespace DomainKnowledge {

// Faction weights as the configuration holds them; an absent tag weighs 0.
using FactionWeights = std::map<Core::Tag, Core::Rational>;

// The tag's weight, or 0 when the map has no entry for it.
Core::Rational factionWeight(const FactionWeights& weights, Core::Tag tag);

// (sum over the six factions of pool size x weight) / number of collectable minis.
Core::Rational genericTomeMultiplier(const FactionWeights& weights);

// The larger of the tag's own weight and the generic multiplier; any tag is looked up.
Core::Rational factionTomeMultiplier(const FactionWeights& weights, Core::Tag tag);

// leaderWeight x (sum over the six factions of leader count x weight) / number of leaders.
Core::Rational leaderTomeMultiplier(const FactionWeights& weights,
                                    const Core::Rational& leaderWeight);

struct FactionPoolStats {
  Core::Tag fpsTag = Core::Tag::Alliance;
  std::int64_t fpsTotal = 0;    // collectable minis of the faction
  std::int64_t fpsLeaders = 0;  // its leaders
  std::int64_t fpsTroops = 0;   // its troops
  bool operator==(const FactionPoolStats&) const = default;
};

void showsPrec(int prec, const FactionPoolStats& stats, std::string& out);

// The six factions in the order every faction sum walks them:
// Alliance, Horde, Undead, Blackrock, Beast, Cenarion.
const std::vector<Core::Tag>& allFactions();

// One record per faction of allFactions, in that order; built once.
const std::vector<FactionPoolStats>& allPoolStats();

}  // namespace DomainKnowledge
