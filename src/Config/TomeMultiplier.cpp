/*
 * Pairs the faction weights and the leader weight of a configuration with the tome multipliers
 * that DomainKnowledge computes, and prints the resulting records field by field.
 */
#include "Config/TomeMultiplier.h"

#include "Core/Show.h"
#include "DomainKnowledge/MiniMatchProbability.h"

namespace Config {

std::vector<FactionMultiplier> factionMultipliers(const UserConfig& config) {
  const FactionWeights& weights = config.rewardConfig.rcFactionWeights;
  std::vector<FactionMultiplier> records;
  records.reserve(kFactionsInTagOrder.size());
  for (Core::Tag faction : kFactionsInTagOrder) {
    // The multiplier is computed from the whole map, not from this faction's weight alone. A
    // faction without an entry still gets its record, with weight 0.
    records.push_back({faction, factionWeight(weights, faction),
                       DomainKnowledge::factionTomeMultiplier(weights, faction)});
  }
  return records;
}

LeaderMultiplier leaderMultiplier(const UserConfig& config) {
  const RewardConfig& rc = config.rewardConfig;
  // The faction weights go into the leader's multiplier beside its own weight, so both parts of
  // the configuration matter here.
  return {rc.rcLeaderWeight,
          DomainKnowledge::leaderTomeMultiplier(rc.rcFactionWeights, rc.rcLeaderWeight)};
}

void showsPrec(int prec, const FactionMultiplier& record, std::string& out) {
  Core::RecordShow(prec, "FactionMultiplier", out)
      .field("fmFaction", record.fmFaction)
      .field("fmWeight", record.fmWeight)
      .field("fmMultiplier", record.fmMultiplier)
      .done();
}

void showsPrec(int prec, const LeaderMultiplier& record, std::string& out) {
  Core::RecordShow(prec, "LeaderMultiplier", out)
      .field("lmWeight", record.lmWeight)
      .field("lmMultiplier", record.lmMultiplier)
      .done();
}

}  // namespace Config
