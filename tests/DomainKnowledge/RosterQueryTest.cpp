/*
 * Checks the roster queries by faction, the fixed views over the roster and the summary counts.
 * The views are nested: allEntries starts with allMinis, which starts with the leaders and goes on
 * with the troops, and the summoned minis come last. Faction queries pick from allMinis and keep
 * its order, so expected names are listed in roster order. Names and counts are literal and must
 * follow any change to the roster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DomainKnowledge/MiniRoster.h"
#include "RosterLookup.h"

namespace {

using namespace DomainKnowledge;
using Core::Tag;
using RosterLookup::namesOf;
using Names = std::vector<std::string>;

// Filled once at start-up with every tag from Alliance on, factions and others alike.
const std::vector<Tag> kAllTags = [] {
  std::vector<Tag> tags;
  for (Tag tag : Core::enumFrom(Tag::Alliance).toVector()) tags.push_back(tag);
  return tags;
}();

// A leader with two factions appears under both: Arthas Menethil closes the Alliance list and
// opens the Undead one.
TEST(RosterQueries, LeadersOfEachFactionInRosterOrder) {
  const std::vector<std::pair<Tag, Names>> cases = {
      {Tag::Alliance,
       {"Tirion Fordring", "Maiev Shadowsong", "Jaina Proudmoore", "Malfurion Stormrage",
        "Arthas Menethil"}},
      {Tag::Horde,
       {"Cairne Bloodhoof", "Sneed", "Grommash Hellscream", "Thrall", "Sylvanas Windrunner",
        "Orgrim Doomhammer"}},
      {Tag::Undead,
       {"Arthas Menethil", "Sylvanas Windrunner", "Baron Rivendare", "Bloodmage Thalnos",
        "Anub'arak"}},
      {Tag::Blackrock,
       {"Orgrim Doomhammer", "Rend Blackhand", "General Drakkisath", "Ragnaros",
        "Emperor Thaurissan"}},
      {Tag::Beast, {"Anub'arak", "Hogger", "Old Murk-Eye", "Charlga Razorflank"}},
      {Tag::Cenarion,
       {"Malfurion Stormrage", "Cenarius", "Onu, Ancient of Lore", "Ysera the Dreamer"}},
  };
  for (const auto& [faction, names] : cases) EXPECT_EQ(namesOf(leadersForFaction(faction)), names);
}

// The rule holds for tags that are no faction too, where both sides are empty and the sizes are 0
// = 0 + 0.
TEST(RosterQueries, MinisAreLeadersThenTroopsForEveryTag) {
  for (Tag tag : kAllTags) {
    Names expected = namesOf(leadersForFaction(tag));
    Names troopNames = namesOf(troopsForFaction(tag));
    expected.insert(expected.end(), troopNames.begin(), troopNames.end());
    EXPECT_EQ(namesOf(minisForFaction(tag)), expected);
    EXPECT_EQ(poolSize(tag), leaderPoolSize(tag) + troopPoolSize(tag));
  }
}

// These tags do occur on minis, but the queries look at factions and not at the descriptive tags.
TEST(RosterQueries, ATagThatIsNoFactionFindsNothing) {
  for (Tag tag : {Tag::Melee, Tag::Spell, Tag::Squad, Tag::SiegeDamage}) {
    EXPECT_TRUE(minisForFaction(tag).empty());
    EXPECT_TRUE(leadersForFaction(tag).empty());
    EXPECT_TRUE(troopsForFaction(tag).empty());
    EXPECT_EQ(poolSize(tag), 0);
  }
}

TEST(RosterQueries, SummonedMinisBelongToNoResult) {
  Names cenarion = namesOf(minisForFaction(Tag::Cenarion));
  // ASSERT rather than EXPECT, because front and back on an empty list would be undefined.
  ASSERT_EQ(cenarion.size(), 13u);
  EXPECT_EQ(cenarion.front(), "Malfurion Stormrage");
  EXPECT_EQ(cenarion.back(), "Treant");
  Names troops = namesOf(troopsForFaction(Tag::Cenarion));
  ASSERT_EQ(troops.size(), 9u);
  EXPECT_EQ(troops.front(), "Ancient of War");
  EXPECT_EQ(troops.back(), "Treant");
  for (const Names& names : {cenarion, troops}) {
    // The two summoned minis stand at the end of allEntries, outside allMinis, and so must not be
    // counted in any pool.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Emerald Whelp"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Emerald Drake"), 0);
  }
}

TEST(RosterQueries, ResultsHoldTheRosterEntriesThemselves) {
  const auto result = leadersForFaction(Tag::Alliance);
  ASSERT_FALSE(result.empty());
  // Compares addresses: the query hands out pointers into the roster, not copies.
  EXPECT_EQ(result.front(), &allMinis().front());
}

// 24 leaders and 70 troops make 94 minis, and the two summoned ones bring the entries to 96.
TEST(RosterQueries, ViewsAndTotals) {
  EXPECT_EQ(totalMinis(), 94);
  EXPECT_EQ(totalLeaders(), 24);
  EXPECT_EQ(totalTroops(), 70);
  EXPECT_EQ(totalEntries(), 96);
  EXPECT_EQ(collectableMinis(), allMinis());
  const auto& entries = allEntries();
  // std::equal takes its length from the first range, so it shows only that entries begins with
  // the minis; the totals above cover the rest.
  EXPECT_TRUE(std::equal(allMinis().begin(), allMinis().end(), entries.begin()));
  EXPECT_TRUE(std::equal(leaders().begin(), leaders().end(), allMinis().begin()));
  // Troops start right after the 24 leaders, hence the offset.
  EXPECT_TRUE(std::equal(troops().begin(), troops().end(), allMinis().begin() + 24));
  EXPECT_EQ(entries[94].mdName, "Emerald Whelp");
  EXPECT_EQ(entries[95].mdName, "Emerald Drake");
}

TEST(RosterQueries, FactionSummaryInFactionOrder) {
  const std::vector<FactionCounts> expected = {
      {Tag::Alliance, 18, 5, 13},  {Tag::Horde, 18, 6, 12}, {Tag::Undead, 17, 5, 12},
      {Tag::Blackrock, 18, 5, 13}, {Tag::Beast, 15, 4, 11}, {Tag::Cenarion, 13, 4, 9},
  };
  EXPECT_EQ(factionSummary(), expected);
  std::int64_t minis = 0, leaderCount = 0, troopCount = 0;
  for (const auto& [faction, pool, leaderPool, troopPool] : factionSummary()) {
    EXPECT_EQ(pool, poolSize(faction));
    minis += pool;
    leaderCount += leaderPool;
    troopCount += troopPool;
  }
  // This is five more than the 94 minis. The leaders account for it, 29 against 24, because five
  // of them belong to two factions; the troop sum equals the plain total of 70.
  EXPECT_EQ(minis, 99);
  EXPECT_EQ(leaderCount, 29);
  EXPECT_EQ(troopCount, 70);
}

}  // namespace
