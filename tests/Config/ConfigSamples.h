/*
 * Builds a fixed list of named configurations and a header text that tests can share. Each sample
 * is a fresh copy of defaultConfig() with a few fields changed, so a sample differs from the
 * default only where its own lines say so.
 */
#pragma once

// Configurations that stress the printable form and the file format: signs,
// huge numbers, every rarity, empty and one-entry faction maps, extreme
// budgets.

#include <string>
#include <utility>
#include <vector>

#include "Config/UserConfig.h"
#include "Core/Rational.h"

namespace Config {

// The start of a hand-written configuration file: its module line and the
// imports every body may need.
inline const std::string kConfigFileHeader =
    "module UserConfig where\n"
    "import Data.Ratio ((%))\n"
    "import Data.Map.Strict (fromList)\n"
    "import Config.UserConfig\n"
    "import Core.Types\n"
    "import Core.Defaults\n";

// Returns a new list on each call. The order matters to callers: ConfigParseTest takes back() for
// its cutting test, so a sample appended after the mixed one would replace its input.
inline std::vector<std::pair<std::string, UserConfig>> sampleConfigs() {
  using Core::GRIDRarity;
  using Core::ratio;
  using Core::Rational;
  using Core::Tag;
  std::vector<std::pair<std::string, UserConfig>> samples;
  samples.emplace_back("default", defaultConfig());

  UserConfig negative = defaultConfig();
  negative.rewardConfig.rcCoinsValue = ratio(-3, 4);
  negative.rewardConfig.rcAEValue = ratio(-1, 5);
  negative.rewardConfig.rcFactionWeights[Tag::Horde] = ratio(-1, 2);
  negative.rewardConfig.rcCollectionLevel = -7;
  negative.rewardConfig.rcLeaderWeight = 0;
  negative.topN = -5;
  samples.emplace_back("negative values", negative);

  UserConfig huge = defaultConfig();
  // One hundred nines, which is 10^100 - 1 and far beyond any built-in integer.
  const mpz_class big(std::string(100, '9'), 10);
  // Already in lowest terms, since 10^100 - 1 leaves the remainder 3 when divided by 7.
  huge.rewardConfig.rcEpicCoreValue = Rational(big, mpz_class(7));
  // Neighbouring integers share no factor, so this fraction cannot be reduced and keeps about a
  // hundred digits on both sides.
  huge.rewardConfig.rcBRBValue = Rational(-big, big + 1);
  // 2^32 - 1, the largest budget the parser takes.
  huge.budgetTickets = 4294967295u;
  samples.emplace_back("huge numbers, largest budget", huge);

  UserConfig empty = defaultConfig();
  empty.rewardConfig.rcFactionWeights.clear();
  empty.rewardConfig.rcTroopRarity = GRIDRarity::GRIDUncommon;
  empty.rewardConfig.rcLeaderRarity = GRIDRarity::GRIDRare;
  empty.budgetTickets = 0;
  empty.topN = 0;
  samples.emplace_back("empty faction map, budget 0", empty);

  UserConfig single = defaultConfig();
  // Assigning the list drops the default entries, leaving Melee as the only one.
  single.rewardConfig.rcFactionWeights = {{Tag::Melee, ratio(1, 2)}};
  single.rewardConfig.rcTroopRarity = GRIDRarity::GRIDEpic;
  single.rewardConfig.rcLeaderRarity = GRIDRarity::GRIDEpic;
  single.rewardConfig.rcXPCoefficient = ratio(22, 7);
  samples.emplace_back("one non-faction entry, epic rarities", single);

  UserConfig mixed = defaultConfig();
  // The zero weight for Beast is still an entry, which is not the same as leaving Beast out.
  mixed.rewardConfig.rcFactionWeights = {
      {Tag::Horde, ratio(-3, 4)}, {Tag::Beast, 0}, {Tag::SiegeDamage, ratio(5, 3)}};
  mixed.rewardConfig.rcRareOMaticValue = ratio(-2, 1);
  mixed.topN = 1000000;
  samples.emplace_back("mixed faction map", mixed);
  return samples;
}

}  // namespace Config
