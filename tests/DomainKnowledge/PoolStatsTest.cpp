/*
 * Checks the per-faction pool figures (total, leaders and troops), their fixed faction order,
 * their equality and their printed form. The figures are written out by hand, so a change to the
 * roster must be matched here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Show.h"
#include "DomainKnowledge/MiniMatchProbability.h"

namespace {

using namespace DomainKnowledge;
using Core::Tag;

// The bare form; the precedence 11 check below wraps it in parentheses.
const char kAlliance[] =
    "FactionPoolStats {fpsTag = Alliance, fpsTotal = 18, fpsLeaders = 5, fpsTroops = 13}";

TEST(PoolStats, FactionsInTheirOwnOrder) {
  EXPECT_EQ(allFactions(), (std::vector<Tag>{Tag::Alliance, Tag::Horde, Tag::Undead, Tag::Blackrock,
                                             Tag::Beast, Tag::Cenarion}));
}

TEST(PoolStats, OneRecordPerFaction) {
  const std::vector<FactionPoolStats> expected = {
      {Tag::Alliance, 18, 5, 13},  {Tag::Horde, 18, 6, 12}, {Tag::Undead, 17, 5, 12},
      {Tag::Blackrock, 18, 5, 13}, {Tag::Beast, 15, 4, 11}, {Tag::Cenarion, 13, 4, 9},
  };
  EXPECT_EQ(allPoolStats(), expected);
  // In each record the total is leaders plus troops, for example 5 + 13 = 18. The sum counts a
  // member of two factions once in each, so it is not the number of distinct minis.
  std::int64_t total = 0;
  for (const auto& stats : allPoolStats()) total += stats.fpsTotal;
  EXPECT_EQ(total, 99);
}

TEST(PoolStats, PrintableForm) {
  const FactionPoolStats& alliance = allPoolStats().front();
  EXPECT_EQ(Core::show(alliance), kAlliance);
  std::string out;
  showsPrec(10, alliance, out);
  EXPECT_EQ(out, kAlliance);
  // Cleared so that the next comparison sees the output of one call only.
  out.clear();
  showsPrec(11, alliance, out);
  EXPECT_EQ(out, std::string("(") + kAlliance + ")");
  out.clear();
  Core::showList(std::vector<FactionPoolStats>(allPoolStats().begin(), allPoolStats().begin() + 2),
                 out);
  EXPECT_EQ(
      out,
      "[FactionPoolStats {fpsTag = Alliance, fpsTotal = 18, fpsLeaders = 5, fpsTroops = "
      "13},FactionPoolStats {fpsTag = Horde, fpsTotal = 18, fpsLeaders = 6, fpsTroops = 12}]");
  // A negative number in a record field prints without parentheses.
  EXPECT_EQ(Core::show(FactionPoolStats{Tag::Beast, 0, 0, -1}),
            "FactionPoolStats {fpsTag = Beast, fpsTotal = 0, fpsLeaders = 0, fpsTroops = -1}");
}

TEST(PoolStats, Equality) {
  FactionPoolStats a{Tag::Horde, 18, 6, 12};
  EXPECT_EQ(a, (FactionPoolStats{Tag::Horde, 18, 6, 12}));
  EXPECT_NE(a, (FactionPoolStats{Tag::Horde, 18, 6, 11}));
  EXPECT_NE(a, (FactionPoolStats{Tag::Undead, 18, 6, 12}));
}

}  // namespace
