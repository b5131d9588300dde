/*
 * Supplies the built-in configuration, works out where the user's configuration directory lies,
 * and prints configurations in record syntax. The defaults are built once and shared by reference,
 * and defaultConfig takes its valuations from defaultRewardConfig. The directory search goes
 * through a lookup function, so the same rules serve the process environment and any other source
 * of variables.
 */
#include "Config/UserConfig.h"

#include <cstdlib>

#include "Core/Defaults.h"
#include "Core/Show.h"
#include "Platform/DiskPaths.h"

namespace Config {

using Core::GRIDRarity;
using Core::Rational;
using Core::Tag;

// insert_or_assign makes the later pair win: Horde at 1 followed by Horde at 3 gives 3, where a
// plain insert would keep 1.
FactionWeights factionWeightsFromList(const std::vector<std::pair<Tag, Rational>>& pairs) {
  FactionWeights weights;
  for (const auto& [tag, weight] : pairs) weights.insert_or_assign(tag, weight);
  return weights;
}

const RewardConfig& defaultRewardConfig() {
  // Built on the first call, which C++ makes safe between threads, and the same object is returned
  // from then on. The initialisers must keep the order in which the struct declares its fields.
  static const RewardConfig config{
      .rcCoinsValue = 1,
      .rcAEValue = Core::arcEnergyGoldValue(),
      .rcEpicCoreValue = Core::epicCoreGoldValue(Core::EpicCoreBaseline::ECDailyOffers),
      .rcTroopRarity = GRIDRarity::GRIDCommon,
      .rcLeaderRarity = GRIDRarity::GRIDCommon,
      .rcXPCoefficient = Core::xpCoefficientDefault(),
      .rcCollectionLevel = 50,
      .rcFactionWeights = factionWeightsFromList({{Tag::Alliance, 1},
                                                  {Tag::Horde, 1},
                                                  {Tag::Blackrock, 1},
                                                  {Tag::Undead, 1},
                                                  {Tag::Cenarion, 1},
                                                  {Tag::Beast, 1}}),
      .rcLeaderWeight = 1,
      .rcRareCoreValue = Core::rareCoreGoldValue(),
      .rcRareOMaticValue =
          Core::rareOMaticDefault(Core::arcEnergyGoldValue(), Core::rareCoreGoldValue()),
      .rcBRBValue = 80,
      .rcStarTomeValue = Core::starTomeGoldValue(GRIDRarity::GRIDCommon, GRIDRarity::GRIDCommon),
  };
  return config;
}

const UserConfig& defaultConfig() {
  // The valuations are copied in. Calling the function, rather than reading a global, makes sure
  // they are built before this object needs them.
  static const UserConfig config{
      .rewardConfig = defaultRewardConfig(), .topN = 20, .budgetTickets = 33200};
  return config;
}

std::string joinPath(std::string_view first, std::string_view second) {
  return Platform::joinPath(first, second);
}

namespace {

bool isAbsolute(const std::optional<std::string>& path) {
  // The emptiness test must come before front(), which has no meaning on an empty string.
  return path && !path->empty() && path->front() == '/';
}

}  // namespace

ConfigDirectory defaultConfigPath(const EnvironmentLookup& lookup) {
  // A relative or empty value is passed over like an unset one: with XDG_CONFIG_HOME "conf" and
  // HOME "/home/u" the result lies under "/home/u/.config".
  if (auto xdg = lookup("XDG_CONFIG_HOME"); isAbsolute(xdg)) {
    return {joinPath(*xdg, configFolderName), ""};
  }
  if (auto home = lookup("HOME"); isAbsolute(home)) {
    return {joinPath(joinPath(*home, ".config"), configFolderName), ""};
  }
  return {std::nullopt,
          "Cannot determine the configuration directory: neither XDG_CONFIG_HOME nor HOME "
          "is an absolute path"};
}

ConfigDirectory defaultConfigPath() {
  return defaultConfigPath([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // The null must be caught here, as a std::string cannot be built from it. A variable set to
    // nothing is passed on as an empty string, which isAbsolute turns down.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

void showsPrec(int prec, const RewardConfig& c, std::string& out) {
  // The fields follow the struct's declaration order. Nothing ties this list to the struct, so a
  // new field has to be added here by hand.
  Core::RecordShow(prec, "RewardConfig", out)
      .field("rcCoinsValue", c.rcCoinsValue)
      .field("rcAEValue", c.rcAEValue)
      .field("rcEpicCoreValue", c.rcEpicCoreValue)
      .field("rcTroopRarity", c.rcTroopRarity)
      .field("rcLeaderRarity", c.rcLeaderRarity)
      .field("rcXPCoefficient", c.rcXPCoefficient)
      .field("rcCollectionLevel", c.rcCollectionLevel)
      .field("rcFactionWeights", c.rcFactionWeights)
      .field("rcLeaderWeight", c.rcLeaderWeight)
      .field("rcRareCoreValue", c.rcRareCoreValue)
      .field("rcRareOMaticValue", c.rcRareOMaticValue)
      .field("rcBRBValue", c.rcBRBValue)
      .field("rcStarTomeValue", c.rcStarTomeValue)
      .done();
}

void showsPrec(int prec, const UserConfig& c, std::string& out) {
  Core::RecordShow(prec, "UserConfig", out)
      .field("rewardConfig", c.rewardConfig)
      .field("topN", c.topN)
      .field("budgetTickets", c.budgetTickets)
      .done();
}

}  // namespace Config
