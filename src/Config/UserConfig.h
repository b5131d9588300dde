#pragma once

// What the user configures: the valuations of rewards, the number of results
// kept and the ticket budget, with the built-in defaults.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/Rational.h"
#include "Core/Types.h"
#include "DomainKnowledge/MiniMatchProbability.h"

namespace Config {

// Weight of each faction, in Tag order; an absent tag weighs 0.
using DomainKnowledge::FactionWeights;

// Builds a faction-weight map from pairs; a later pair for the same tag wins.
FactionWeights factionWeightsFromList(const std::vector<std::pair<Core::Tag, Core::Rational>>& pairs);

// The tag's weight, or 0 when the map has no entry for it.
using DomainKnowledge::factionWeight;

// The valuation settings. Field order is that of construction, printing and comparison.
struct RewardConfig {
  Core::Rational rcCoinsValue;
  Core::Rational rcAEValue;
  Core::Rational rcEpicCoreValue;
  Core::GRIDRarity rcTroopRarity = Core::GRIDRarity::GRIDCommon;
  Core::GRIDRarity rcLeaderRarity = Core::GRIDRarity::GRIDCommon;
  Core::Rational rcXPCoefficient;
  std::int64_t rcCollectionLevel = 0;
  FactionWeights rcFactionWeights;
  Core::Rational rcLeaderWeight;
  Core::Rational rcRareCoreValue;
  Core::Rational rcRareOMaticValue;
  Core::Rational rcBRBValue;
  Core::Rational rcStarTomeValue;

  friend bool operator==(const RewardConfig&, const RewardConfig&) = default;
};

struct UserConfig {
  RewardConfig rewardConfig;
  std::int64_t topN = 0;           // number of results kept
  std::uint32_t budgetTickets = 0;  // ticket budget

  friend bool operator==(const UserConfig&, const UserConfig&) = default;
};

// The built-in valuations: every faction at 1, rare-o-matic 1160, star tome 315, ...
const RewardConfig& defaultRewardConfig();

// The built-in configuration: defaultRewardConfig, topN 20, budget 33200.
const UserConfig& defaultConfig();

// Name of the main configuration file in the configuration directory.
inline constexpr std::string_view configFileName = "UserConfig.hs";

// Folder of the system inside the per-user configuration directory.
inline constexpr std::string_view configFolderName = "quillfen-optimizer";

// The configuration directory, or the text of why it cannot be determined.
struct ConfigDirectory {
  std::optional<std::string> path;
  std::string error;  // set when path is empty
};

// Looks up an environment variable; nullopt when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, joined with
// configFolderName. Neither creates nor tests the directory.
ConfigDirectory defaultConfigPath(const EnvironmentLookup& lookup);

// The same, over the process environment.
ConfigDirectory defaultConfigPath();

// The platform's path join: one '/' between the parts unless the first
// already ends with one; a second part that starts with '/' stands alone.
std::string joinPath(std::string_view first, std::string_view second);

// Printable forms in record syntax; enclosed in parentheses at 11 or more.
void showsPrec(int prec, const RewardConfig& config, std::string& out);
void showsPrec(int prec, const UserConfig& config, std::string& out);

}  // namespace Config
