/*
 * Holds parseUserConfig to being the exact inverse of Core::show for a UserConfig: text that show
 * prints reads back as an equal configuration, and text that strays from that form is refused with
 * a reason. Bad inputs are made by editing, cutting or randomly overwriting a shown configuration,
 * so each starts out close to valid text. The tests ask ok() first and then turn to config() or
 * error() according to the answer.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Config/ConfigParse.h"
#include "Config/ConfigSamples.h"
#include "Config/UserConfig.h"
#include "Core/Show.h"

using Config::ConfigResult;
using Config::parseUserConfig;
using Config::UserConfig;

TEST(ConfigParse, ReadsBackThePrintableFormOfEverySample) {
  for (const auto& [name, config] : Config::sampleConfigs()) {
    SCOPED_TRACE(name);
    ConfigResult result = parseUserConfig(Core::show(config));
    // Fatal, so that config() is not asked of a refused result.
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result.config() == config);
  }
}

namespace {

// Changes the first occurrence alone. When the pattern is absent the text comes back unchanged, so
// a refusal case whose pattern no longer matches the default form parses as valid and fails its
// test instead of passing unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(ConfigParse, RefusesAnythingButTheExactForm) {
  const std::string good = Core::show(Config::defaultConfig());
  struct Case {
    std::string text;
    std::string refusal;
  };
  // Each entry pairs an input with a part of its expected refusal. A negative numerator needs
  // parentheses, so "-1 % 5" is refused, while the plain field topN takes its sign bare and
  // refuses "(-20)". Names are read whole, hence "Alliancee" does not pass as Alliance. The number
  // limits are missed by one: 9223372036854775808 is 2^63, one above the signed maximum, and
  // 4294967296 is 2^32, one above the unsigned one.
  const std::vector<Case> cases = {
      {"", "expected \"UserConfig {rewardConfig = \" at offset 0, found the end"},
      {good + " ", "expected the end of the text"},
      {good + "\n", "expected the end of the text"},
      {" " + good, "at offset 0"},
      {"(" + good + ")", "at offset 0"},
      {replaced(good, "1 % 5", "2 % 10"), "expected a rational in lowest terms"},
      {replaced(good, "1 % 5", "1 % 0"), "expected a positive number"},
      {replaced(good, "1 % 5", "-1 % 5"), "expected a decimal number"},
      {replaced(good, "1 % 5", "(-0) % 5"), "expected a positive number"},
      {replaced(good, "1 % 5", "(- 1) % 5"), "expected a decimal number"},
      {replaced(good, "1 % 5", "01 % 5"), "expected a number without leading zeros"},
      {replaced(good, "1 % 5", "1%5"), "expected \" % \""},
      {replaced(good, "1 % 5", "1 % (-5)"), "expected a decimal number"},
      {replaced(good, "GRIDCommon", "GRIDMythic"), "expected a member of GRIDRarity"},
      {replaced(good, "GRIDCommon", "GRIDCommonX"), "expected a member of GRIDRarity"},
      {replaced(good, "Alliance", "Alliancee"), "expected a member of Tag"},
      {replaced(good, "(Horde,", "(Alliance,"), "ascending tag order without repeats"},
      {replaced(good, "(Alliance,1 % 1),(Horde,1 % 1)", "(Horde,1 % 1),(Alliance,1 % 1)"),
       "ascending tag order without repeats"},
      {replaced(good, "(Alliance,1 % 1)", "(Alliance, 1 % 1)"), "expected a decimal number"},
      {replaced(good, "topN = 20", "topN = (-20)"), "expected a decimal number"},
      {replaced(good, "topN = 20", "topN = 9223372036854775808"),
       "expected a signed 64-bit integer"},
      {replaced(good, "topN = 20", "topN = -9223372036854775809"),
       "expected a signed 64-bit integer"},
      {replaced(good, "rcCollectionLevel = 50", "rcCollectionLevel = 99999999999999999999"),
       "expected a signed 64-bit integer"},
      {replaced(good, "budgetTickets = 33200", "budgetTickets = 4294967296"),
       "expected an unsigned 32-bit integer"},
      {replaced(good, "budgetTickets = 33200", "budgetTickets = -1"), "expected a decimal number"},
      {replaced(good, "rcAEValue", "rcAeValue"), "expected \", rcAEValue = \""},
      {replaced(good, "topN = 20, budgetTickets = 33200", "budgetTickets = 33200, topN = 20"),
       "expected \", topN = \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigResult result = parseUserConfig(c.text);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.refusal), std::string::npos) << result.error();
  }
}

TEST(ConfigParse, ExtremeValuesAreRead) {
  UserConfig config = Config::defaultConfig();
  // Both ends of the signed 64-bit range in one text. The lowest value has a magnitude of 2^63,
  // which does not fit in a positive int64_t, so reading the digits first and negating afterwards
  // would overflow.
  const std::string line = replaced(
      replaced(Core::show(config), "topN = 20", "topN = -9223372036854775808"),
      "rcCollectionLevel = 50", "rcCollectionLevel = 9223372036854775807");
  ConfigResult result = parseUserConfig(line);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.config().topN, INT64_MIN);
  EXPECT_EQ(result.config().rewardConfig.rcCollectionLevel, INT64_MAX);
}

// Uses the last sample, whose three map entries and negative ratios give many kinds of places to
// cut. Lengths run from 0 to one short of the whole, so even the loss of just the final character
// must be refused.
TEST(ConfigParse, EveryCutOfAValidFormIsRefused) {
  const std::string good = Core::show(Config::sampleConfigs().back().second);
  for (std::size_t n = 0; n < good.size(); ++n) {
    ConfigResult result = parseUserConfig(std::string_view(good).substr(0, n));
    ASSERT_FALSE(result.ok()) << n;
    EXPECT_FALSE(result.error().empty());
  }
}

TEST(ConfigParse, ArbitraryBytesGiveARefusal) {
  // A fixed seed makes every run try the same texts, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string good = Core::show(Config::defaultConfig());
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      text[random() % text.size()] = static_cast<char>(random() % 256);
    }
    ConfigResult result = parseUserConfig(text);
    // One to four random bytes may leave valid text, for instance when a digit becomes another
    // digit. Acceptance is therefore allowed, but only if showing the result gives back the very
    // same bytes.
    if (result.ok()) {
      EXPECT_EQ(Core::show(result.config()), text);
    }
  }
  for (int round = 0; round < 200; ++round) {
    // Lengths run from 0 to 63, so the empty text can come up here too.
    std::string noise(random() % 64, '\0');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    EXPECT_FALSE(parseUserConfig(noise).ok());
  }
}
