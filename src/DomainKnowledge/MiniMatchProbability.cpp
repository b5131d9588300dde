// Tome multipliers from faction weights, and the per-faction pool statistics.

#include "DomainKnowledge/MiniMatchProbability.h"

#include <cstdint>

#include "Core/Show.h"
#include "DomainKnowledge/MiniRoster.h"

namespace DomainKnowledge {

Core::Rational factionWeight(const FactionWeights& weights, Core::Tag tag) {
  auto found = weights.find(tag);
  return found == weights.end() ? Core::Rational(0) : found->second;
}

namespace {

// Sum over the six factions of count(f) x weight(f), the counts taken from
// the pool statistics, which are counted once.
Core::Rational weightedCount(const FactionWeights& weights,
                             std::int64_t FactionPoolStats::*count) {
  Core::Rational sum(0);
  for (const FactionPoolStats& stats : allPoolStats()) {
    sum += Core::Rational(static_cast<long>(stats.*count)) * factionWeight(weights, stats.fpsTag);
  }
  return sum;
}

// The roster counts are fixed and non-zero; a zero divisor still yields 0
// rather than reaching the rational division.
Core::Rational dividedBy(const Core::Rational& sum, std::int64_t divisor) {
  if (divisor == 0) return Core::Rational(0);
  return sum / Core::Rational(static_cast<long>(divisor));
}

}  // namespace

Core::Rational genericTomeMultiplier(const FactionWeights& weights) {
  return dividedBy(weightedCount(weights, &FactionPoolStats::fpsTotal), totalMinis());
}

Core::Rational factionTomeMultiplier(const FactionWeights& weights, Core::Tag tag) {
  Core::Rational own = factionWeight(weights, tag);
  Core::Rational generic = genericTomeMultiplier(weights);
  return own > generic ? own : generic;
}

Core::Rational leaderTomeMultiplier(const FactionWeights& weights,
                                    const Core::Rational& leaderWeight) {
  return leaderWeight * dividedBy(weightedCount(weights, &FactionPoolStats::fpsLeaders), totalLeaders());
}

void showsPrec(int prec, const FactionPoolStats& stats, std::string& out) {
  Core::RecordShow(prec, "FactionPoolStats", out)
      .field("fpsTag", stats.fpsTag)
      .field("fpsTotal", stats.fpsTotal)
      .field("fpsLeaders", stats.fpsLeaders)
      .field("fpsTroops", stats.fpsTroops)
      .done();
}

const std::vector<Core::Tag>& allFactions() { return rosterFactionOrder(); }

const std::vector<FactionPoolStats>& allPoolStats() {
  static const std::vector<FactionPoolStats> stats = [] {
    std::vector<FactionPoolStats> records;
    for (Core::Tag faction : allFactions()) {
      records.push_back(
          {faction, poolSize(faction), leaderPoolSize(faction), troopPoolSize(faction)});
    }
    return records;
  }();
  return stats;
}

}  // namespace DomainKnowledge
