/*
 * Turns a configuration into the map from reward categories to their gold weights. mergeConfig
 * starts from the default map for the configured collection level and puts the configured
 * categories into it: tomes and gems priced by tier, then the single rewards. MergedMap carries
 * the map through these steps and gives it up at the end.
 */
#include "Config/WeightMerge.h"

#include <array>
#include <utility>

#include "Config/TomeMultiplier.h"
#include "Core/Defaults.h"
#include "DomainKnowledge/MiniMatchProbability.h"

namespace Config {

namespace {

using Core::Rational;
using Core::Tag;
using Core::TomeTier;

constexpr std::array<TomeTier, 4> kTiersDescending = {TomeTier::Mythic, TomeTier::Mega,
                                                      TomeTier::Major, TomeTier::Modest};
// Mythic is left out, so mergeConfig puts no gem of that tier and leaves the default map's say on
// it as it is.
constexpr std::array<TomeTier, 3> kGemTiersDescending = {TomeTier::Mega, TomeTier::Major,
                                                         TomeTier::Modest};

// Holds the reward settings by reference, so it must not outlive the configuration it was made
// from.
class MergedMap {
 public:
  MergedMap(const RewardConfig& rc, Core::WeightMap base) : rc_(rc), map_(std::move(base)) {}

  void put(const Core::RewardCategory& category, const Rational& weight) {
    // The map is handed over and the returned one takes its place, so map_ is whole again before
    // the next put.
    map_ = Core::insertWeight(category, Core::Weight{weight}, std::move(map_));
  }

  // Every tier of a flavour, priced with the multiplier.
  void putTomes(Core::TomeFlavour flavour, const Rational& multiplier) {
    for (TomeTier tier : kTiersDescending) put(Core::Tome(tier, flavour), tomeValue(tier, multiplier));
  }

  Rational tomeValue(TomeTier tier, const Rational& multiplier) const {
    return Core::tomeGoldValue(rc_.rcXPCoefficient, tier, rc_.rcCollectionLevel, multiplier);
  }

  Rational gemValue(TomeTier tier) const {
    return Core::gemGoldValue(rc_.rcXPCoefficient, tier, rc_.rcCollectionLevel);
  }

  // Callable only on an object being given up, because it moves the map out and leaves nothing to
  // go on with.
  Core::WeightMap result() && { return std::move(map_); }

 private:
  const RewardConfig& rc_;
  Core::WeightMap map_;
};

}  // namespace

Core::WeightMap mergeConfig(const UserConfig& config) {
  const RewardConfig& rc = config.rewardConfig;
  const FactionWeights& weights = rc.rcFactionWeights;
  MergedMap merged(rc, Core::defaultWeightMap(rc.rcCollectionLevel));

  merged.putTomes(Core::GenericFlavour, DomainKnowledge::genericTomeMultiplier(weights));
  merged.putTomes(Core::LeaderFlavour,
                  DomainKnowledge::leaderTomeMultiplier(weights, rc.rcLeaderWeight));
  for (TomeTier tier : kTiersDescending) {
    // Factions are walked from Beast back to Alliance within each tier, which makes 4 times 6, or
    // 24, tome entries, each with its own faction's multiplier.
    for (auto it = kFactionsInTagOrder.rbegin(); it != kFactionsInTagOrder.rend(); ++it) {
      merged.put(Core::Tome(tier, Core::FactionFlavour(*it)),
                 merged.tomeValue(tier, DomainKnowledge::factionTomeMultiplier(weights, *it)));
    }
  }
  for (TomeTier tier : kGemTiersDescending) merged.put(Core::TinkersGem(tier), merged.gemValue(tier));

  merged.put(Core::StarTome, rc.rcStarTomeValue);
  merged.put(Core::RareOMatic, rc.rcRareOMaticValue);
  merged.put(Core::BigRedButton, rc.rcBRBValue);
  merged.put(Core::EpicCore, rc.rcEpicCoreValue);
  // The two choices are configured as rarities, not as values, so they are priced here, while the
  // entries around them go in as configured.
  merged.put(Core::LeaderChoice, Core::leaderChoiceGoldValue(rc.rcLeaderRarity));
  merged.put(Core::TroopChoice, Core::troopChoiceGoldValue(rc.rcTroopRarity));
  merged.put(Core::ArcEnergy, rc.rcAEValue);
  merged.put(Core::Coins, rc.rcCoinsValue);
  return std::move(merged).result();
}

Core::WeightMap resolvedWeightMap(const UserConfig& config) { return mergeConfig(config); }

}  // namespace Config
