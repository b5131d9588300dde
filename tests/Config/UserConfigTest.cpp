/*
 * Pins down how a configuration prints, which defaults it holds, when two configurations are
 * equal, and where the configuration directory lies. The printing tests compare against Haskell's
 * record syntax, changing single fields of the default configuration and looking for the piece of
 * text that results. The directory tests hand in their own environment lookup, so the variables of
 * the process that runs them have no influence.
 */
#include "Config/UserConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "Core/Show.h"

namespace {

using Config::defaultConfig;
using Config::factionWeightsFromList;
using Config::UserConfig;
using Core::ratio;
using Core::Tag;

// Adjacent literals join into a single line without breaks. The precedence test uses this text
// again with parentheses around it, so a changed default has to be entered here once for both.
const std::string kDefaultShown =
    "UserConfig {rewardConfig = RewardConfig {rcCoinsValue = 1 % 1, rcAEValue = 1 % 5, "
    "rcEpicCoreValue = 1000 % 1, rcTroopRarity = GRIDCommon, rcLeaderRarity = GRIDCommon, "
    "rcXPCoefficient = 20 % 1, rcCollectionLevel = 50, rcFactionWeights = fromList "
    "[(Alliance,1 % 1),(Horde,1 % 1),(Blackrock,1 % 1),(Undead,1 % 1),(Cenarion,1 % 1),"
    "(Beast,1 % 1)], rcLeaderWeight = 1 % 1, rcRareCoreValue = 300 % 1, rcRareOMaticValue = "
    "1160 % 1, rcBRBValue = 80 % 1, rcStarTomeValue = 315 % 1}, topN = 20, budgetTickets = "
    "33200}";

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(UserConfigShow, DefaultConfigPrintsAsOneLine) {
  EXPECT_EQ(Core::show(defaultConfig()), kDefaultShown);
}

TEST(UserConfigShow, FieldValues) {
  UserConfig c = defaultConfig();
  // A negative numerator gets parentheses of its own, while the negative whole number in topN
  // below prints bare.
  c.rewardConfig.rcAEValue = ratio(-1, 5);
  c.rewardConfig.rcBRBValue = 80;
  c.rewardConfig.rcLeaderWeight = ratio(6, 4);
  c.topN = -1;
  // The largest 32-bit unsigned value; it would print as -1 if it were read as signed on the way.
  c.budgetTickets = 4294967295u;
  std::string shown = Core::show(c);
  // The comma or closing brace in these pieces ends the value, so "80 % 1" could not be matched by
  // a longer number such as "80 % 11".
  EXPECT_TRUE(contains(shown, "rcAEValue = (-1) % 5,")) << shown;
  EXPECT_TRUE(contains(shown, "rcBRBValue = 80 % 1,")) << shown;
  EXPECT_TRUE(contains(shown, "rcLeaderWeight = 3 % 2,")) << shown;
  EXPECT_TRUE(contains(shown, "topN = -1,")) << shown;
  EXPECT_TRUE(contains(shown, "budgetTickets = 4294967295}")) << shown;
}

TEST(UserConfigShow, FactionMaps) {
  UserConfig c = defaultConfig();
  c.rewardConfig.rcFactionWeights = {};
  EXPECT_TRUE(contains(Core::show(c), "rcFactionWeights = fromList [],"));
  // Melee is given first and printed second: the map prints in tag order, not in the order of the
  // list. It also keeps a tag that is not a faction.
  c.rewardConfig.rcFactionWeights =
      factionWeightsFromList({{Tag::Melee, ratio(1, 2)}, {Tag::Horde, ratio(-3, 4)}});
  EXPECT_TRUE(contains(Core::show(c),
                       "rcFactionWeights = fromList [(Horde,(-3) % 4),(Melee,1 % 2)],"));
}

// Ten is the last precedence without parentheses and eleven the first with them, so both sides of
// the boundary are checked.
TEST(UserConfigShow, EnclosedFromPrecedenceEleven) {
  std::string at11, at10;
  showsPrec(11, defaultConfig(), at11);
  showsPrec(10, defaultConfig(), at10);
  EXPECT_EQ(at11, "(" + kDefaultShown + ")");
  EXPECT_EQ(at10, kDefaultShown);
  std::string reward;
  showsPrec(11, defaultConfig().rewardConfig, reward);
  EXPECT_EQ(reward.rfind("(RewardConfig {rcCoinsValue = 1 % 1, ", 0), 0u);
  EXPECT_EQ(reward.back(), ')');
}

TEST(UserConfigDefaults, ComputedValuesAndMainFileName) {
  const auto& rc = defaultConfig().rewardConfig;
  // These two are computed from other defaults: 1160 follows from the arc energy value of 1/5 and
  // the rare core value of 300, and 315 from common rarity for both troop and leader.
  EXPECT_EQ(rc.rcRareOMaticValue, Core::Rational(1160));
  EXPECT_EQ(rc.rcStarTomeValue, Core::Rational(315));
  EXPECT_EQ(rc.rcFactionWeights.size(), 6u);
  EXPECT_EQ(defaultConfig().topN, 20);
  EXPECT_EQ(defaultConfig().budgetTickets, 33200u);
  EXPECT_EQ(Config::configFileName, "UserConfig.hs");
}

TEST(FactionWeights, LookupOfAbsentTagIsZero) {
  auto weights = factionWeightsFromList({{Tag::Horde, 2}});
  EXPECT_EQ(Core::show(Config::factionWeight(weights, Tag::Beast)), "0 % 1");
  EXPECT_EQ(Config::factionWeight(weights, Tag::Horde), Core::Rational(2));
}

TEST(FactionWeights, LaterPairWinsAndOrderOfDistinctTagsDoesNotMatter) {
  auto ab = factionWeightsFromList({{Tag::Horde, 1}, {Tag::Beast, ratio(1, 2)}});
  auto ba = factionWeightsFromList({{Tag::Beast, ratio(1, 2)}, {Tag::Horde, 1}});
  EXPECT_EQ(ab, ba);
  // For one tag the last pair counts, so this list gives 3 and the reversed one gives 1; hence the
  // two maps differ.
  auto twice = factionWeightsFromList({{Tag::Horde, 1}, {Tag::Horde, 3}});
  auto twiceReversed = factionWeightsFromList({{Tag::Horde, 3}, {Tag::Horde, 1}});
  EXPECT_EQ(Config::factionWeight(twice, Tag::Horde), Core::Rational(3));
  EXPECT_NE(twice, twiceReversed);
}

TEST(UserConfigEquality, FieldByField) {
  UserConfig base = defaultConfig();
  UserConfig budget = base;
  budget.budgetTickets = 33201;
  EXPECT_NE(base, budget);

  UserConfig zeroBeast = base, noBeast = base;
  // A weight of zero and a missing entry read the same through factionWeight, yet equality
  // compares the maps' entries and tells them apart.
  zeroBeast.rewardConfig.rcFactionWeights[Tag::Beast] = 0;
  noBeast.rewardConfig.rcFactionWeights.erase(Tag::Beast);
  EXPECT_NE(zeroBeast, noBeast);

  UserConfig reduced = base, unreduced = base;
  reduced.rewardConfig.rcLeaderWeight = ratio(3, 2);
  // 6/4 is held as 3/2, so equality does not depend on how a fraction was written.
  unreduced.rewardConfig.rcLeaderWeight = ratio(6, 4);
  EXPECT_EQ(reduced, unreduced);

  UserConfig rarity = base;
  rarity.rewardConfig.rcLeaderRarity = Core::GRIDRarity::GRIDEpic;
  EXPECT_NE(base.rewardConfig, rarity.rewardConfig);
}

// A separator is added only where the first part lacks one, and an absolute second part replaces
// the first altogether.
TEST(ConfigDirectory, PathsJoinByThePlatformsRules) {
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"/home/u", ".config"}, "/home/u/.config"},
      {{"/home/u/", ".config"}, "/home/u/.config"},
      {{"/", "profiles"}, "/profiles"},
      {{"", "UserConfig.hs"}, "UserConfig.hs"},
      {{"/cfg", "/abs"}, "/abs"},
  };
  for (const auto& [parts, joined] : cases) {
    EXPECT_EQ(Config::joinPath(parts.first, parts.second), joined) << parts.first << " " << parts.second;
  }
}

struct DirCase {
  std::map<std::string, std::string> env;
  std::optional<std::string> expected;
};

// An absolute XDG_CONFIG_HOME wins over HOME. A relative one is passed over, and HOME with
// ".config" is used instead; when HOME is relative as well, there is no directory to name.
TEST(ConfigDirectory, FromEnvironment) {
  const DirCase cases[] = {
      {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/u"}}, "/x/cfg/quillfen-optimizer"},
      {{{"XDG_CONFIG_HOME", "/x/cfg/"}}, "/x/cfg/quillfen-optimizer"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}},
       "/home/u/.config/quillfen-optimizer"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u/"}}, "/home/u/.config/quillfen-optimizer"},
      {{{"HOME", "/"}}, "/.config/quillfen-optimizer"},
      {{{"HOME", "home"}}, std::nullopt},
      {{{"HOME", ""}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Returns nullopt for a variable that is not set, which keeps it distinct from one set to an
    // empty text.
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    auto dir = Config::defaultConfigPath(lookup);
    EXPECT_EQ(dir.path, c.expected);
    // Exactly one of the two is filled: a path comes without an error, and a missing path comes
    // with one.
    EXPECT_EQ(dir.error.empty(), c.expected.has_value()) << dir.error;
  }
}

}  // namespace
