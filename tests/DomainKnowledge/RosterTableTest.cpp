/*
 * Pins the contents of the roster table: sizes, order, variants, presence of optional figures, and
 * exact totals. Most checks walk one of the lists and count or add up, so they find a changed
 * entry without naming it, while the lookups by name pin chosen entries. The numbers are tied to
 * each other, since the same 96 entries are split by kind, faction, speed, ability and stats
 * variant. Adding or changing a mini therefore usually means updating several expectations
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Core/Rational.h"
#include "DomainKnowledge/MiniRoster.h"
#include "RosterLookup.h"

namespace {

using namespace DomainKnowledge;
using Core::ratio;
using Core::Tag;
using RosterLookup::entryNamed;
using RosterLookup::namesOf;
using RosterLookup::profileOf;
using RosterLookup::statsOf;

// Relies on the six factions having the enum positions 0 to 5 and the traits coming after them. A
// new tag placed among the first six would break this split.
bool isFaction(Tag tag) { return Core::fromEnum(tag) < 6; }

// Counts over collectable and non-collectable entries alike, so a predicate that wants collectable
// minis must test mdCollectable itself.
template <class Predicate>
long countEntries(Predicate predicate) {
  const auto& entries = allEntries();
  return std::count_if(entries.begin(), entries.end(), predicate);
}

template <class Stats>
long countStats() {
  return countEntries([](const MiniData& m) { return std::holds_alternative<Stats>(m.mdStats); });
}

// Takes the profiles of CombatStats entries and leaves out the bodies of dual and phased entries,
// which allBodies adds. That is why this gives 80 profiles and allBodies 86.
std::vector<CombatProfile> combatProfiles() {
  std::vector<CombatProfile> profiles;
  for (const auto& mini : allEntries()) {
    if (auto* combat = std::get_if<CombatStats>(&mini.mdStats)) profiles.push_back(combat->profile);
  }
  return profiles;
}

TEST(RosterTable, ListSizesAndKinds) {
  EXPECT_EQ(leaders().size(), 24u);
  EXPECT_EQ(troops().size(), 70u);
  // The sizes add up: 24 leaders and 70 troops make the 94 minis, and the 2 non-collectables bring
  // the entries to 96.
  EXPECT_EQ(nonCollectables().size(), 2u);
  EXPECT_EQ(allMinis().size(), 94u);
  EXPECT_EQ(allEntries().size(), 96u);
  for (const auto& mini : leaders()) {
    EXPECT_EQ(mini.mdType, MiniType::Leader) << mini.mdName;
    EXPECT_TRUE(mini.mdCollectable) << mini.mdName;
  }
  for (const auto& mini : troops()) {
    EXPECT_EQ(mini.mdType, MiniType::Troop) << mini.mdName;
    EXPECT_TRUE(mini.mdCollectable) << mini.mdName;
  }
  // The order counts here, because the list of minis that Ysera the Dreamer summons is compared
  // with these names in the same order.
  EXPECT_EQ(namesOf(nonCollectables()),
            (std::vector<std::string>{"Emerald Whelp", "Emerald Drake"}));
  for (const auto& mini : nonCollectables()) {
    EXPECT_EQ(mini.mdType, MiniType::Troop);
    EXPECT_FALSE(mini.mdCollectable);
    EXPECT_EQ(mini.mdCost, 0);
    EXPECT_EQ(mini.mdFactions, std::vector<Tag>{Tag::Cenarion});
  }
}

TEST(RosterTable, NamesAreDistinct) {
  auto names = namesOf(allEntries());
  // A name used twice would collapse in the set and leave fewer than 96. The lookups by name
  // depend on each name standing for one entry.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 96u);
}

TEST(RosterTable, CountsPerFactionInTagOrder) {
  struct Counts {
    long minis, leaders, troops;
  };
  // A mini with two factions is counted under both. The first column therefore sums to 99, five
  // more than the 94 minis, and the leaders to 29 instead of 24. The troops sum to exactly 70, so
  // the five minis with two factions are all leaders.
  const std::map<Tag, Counts> expected = {
      {Tag::Alliance, {18, 5, 13}}, {Tag::Horde, {18, 6, 12}},   {Tag::Blackrock, {18, 5, 13}},
      {Tag::Undead, {17, 5, 12}},   {Tag::Cenarion, {13, 4, 9}}, {Tag::Beast, {15, 4, 11}},
  };
  for (const auto& [faction, counts] : expected) {
    // The init capture turns the structured binding into an ordinary variable of the lambda, as
    // not every compiler accepts capturing the binding itself.
    auto holds = [faction = faction](const MiniData& m) {
      return std::find(m.mdFactions.begin(), m.mdFactions.end(), faction) != m.mdFactions.end();
    };
    auto count = [&](MiniType type) {
      return countEntries(
          [&](const MiniData& m) { return m.mdCollectable && holds(m) && m.mdType == type; });
    };
    EXPECT_EQ(count(MiniType::Leader) + count(MiniType::Troop), counts.minis);
    EXPECT_EQ(count(MiniType::Leader), counts.leaders);
    EXPECT_EQ(count(MiniType::Troop), counts.troops);
  }
}

TEST(RosterTable, FactionsAndTraits) {
  long twoFactions = 0;
  for (const auto& mini : allEntries()) {
    // At least one faction is a precondition elsewhere: the troop order test calls front() on this
    // list, which is undefined for an empty vector.
    ASSERT_GE(mini.mdFactions.size(), 1u) << mini.mdName;
    ASSERT_LE(mini.mdFactions.size(), 2u) << mini.mdName;
    if (mini.mdFactions.size() == 2) ++twoFactions;
    EXPECT_TRUE(std::all_of(mini.mdFactions.begin(), mini.mdFactions.end(), isFaction));
    EXPECT_FALSE(mini.mdTags.empty()) << mini.mdName;
    EXPECT_TRUE(std::none_of(mini.mdTags.begin(), mini.mdTags.end(), isFaction)) << mini.mdName;
    // Holds in both directions: a Spell tag without SpellStats fails, and so does SpellStats
    // without the tag.
    EXPECT_EQ(mini.mdTags.contains(Tag::Spell), std::holds_alternative<SpellStats>(mini.mdStats))
        << mini.mdName;
  }
  EXPECT_EQ(twoFactions, 5);
  EXPECT_EQ(countEntries([](const MiniData& m) {
              return m.mdTags.contains(Tag::Melee) && m.mdTags.contains(Tag::Ranged) &&
                     m.mdType == MiniType::Troop && m.mdCollectable;
            }),
            27);
}

TEST(RosterTable, StatsVariantsSpeedsAndAbilities) {
  // The five counts sum to 96, so each entry falls under exactly one of the variants checked here.
  EXPECT_EQ(countStats<CombatStats>(), 80);
  EXPECT_EQ(countStats<SpellStats>(), 12);
  EXPECT_EQ(countStats<DualStats>(), 2);
  EXPECT_EQ(countStats<PhasedStats>(), 1);
  EXPECT_EQ(countStats<SummonerStats>(), 1);
  EXPECT_EQ(countEntries([](const MiniData& m) {
              auto* combat = std::get_if<CombatStats>(&m.mdStats);
              // The null check comes first, so entries with other stats give false before split is
              // read.
              return combat && combat->split;
            }),
            2);

  // Entries without a speed are the 12 spells, the phased entry and the summoner: 12 + 1 + 1 = 14.
  // The loop below checks the same rule for each entry.
  EXPECT_EQ(countEntries([](const MiniData& m) { return !m.mdSpeed; }), 14);
  for (const auto& mini : allEntries()) {
    bool needsSpeed = std::holds_alternative<CombatStats>(mini.mdStats) ||
                      std::holds_alternative<DualStats>(mini.mdStats);
    EXPECT_EQ(mini.mdSpeed.has_value(), needsSpeed) << mini.mdName;
  }

  // 76, 19 and 1 sum to 96, so no entry has three or more abilities. Together they hold 19 + 2 =
  // 21 abilities, which is also the sum of the ability totals in FigureTotals.
  EXPECT_EQ(countEntries([](const MiniData& m) { return m.mdAbilities.size() == 0; }), 76);
  EXPECT_EQ(countEntries([](const MiniData& m) { return m.mdAbilities.size() == 1; }), 19);
  EXPECT_EQ(countEntries([](const MiniData& m) { return m.mdAbilities.size() == 2; }), 1);
  // The two iterators come from separate calls, so leaders() has to hand back the same container
  // each time.
  EXPECT_EQ(std::count_if(leaders().begin(), leaders().end(),
                          [](const MiniData& m) { return !m.mdAbilities.empty(); }),
            8);
}

TEST(RosterTable, AbsentCombatFigures) {
  const auto profiles = combatProfiles();
  ASSERT_EQ(profiles.size(), 80u);
  auto count = [&](auto predicate) {
    return std::count_if(profiles.begin(), profiles.end(), predicate);
  };
  EXPECT_EQ(count([](const CombatProfile& p) { return !p.cpDPS && !p.cpAtkSpeed; }), 2);
  // Damage per second and attack speed are present together or absent together. Given that, the 2
  // above are all the profiles lacking either one.
  EXPECT_EQ(
      count([](const CombatProfile& p) { return p.cpDPS.has_value() != p.cpAtkSpeed.has_value(); }),
      0);
  EXPECT_EQ(count([](const CombatProfile& p) { return !p.cpRange; }), 50);
  EXPECT_EQ(count([](const CombatProfile& p) { return p.cpHealing.has_value(); }), 4);
}

TEST(RosterTable, SpellFiguresPresent) {
  // One counter for each figure of SpellStats, in field order. Adding has_value() adds 1 or 0, so
  // the result tells how many of the 12 spells carry that figure.
  long present[5] = {};
  for (const auto& mini : allEntries()) {
    if (auto* spell = std::get_if<SpellStats>(&mini.mdStats)) {
      present[0] += spell->first.has_value();
      present[1] += spell->second.has_value();
      present[2] += spell->third.has_value();
      present[3] += spell->fourth.has_value();
      present[4] += spell->fifth.has_value();
    }
  }
  EXPECT_EQ(std::vector<long>(present, present + 5), (std::vector<long>{9, 1, 2, 9, 4}));
  // Just one spell has a second figure, so this lookup pins it completely. Comparing an optional
  // with a plain value is false when the optional is empty, so presence is checked as well.
  EXPECT_EQ(statsOf<SpellStats>("Holy Nova").second, 280);
  EXPECT_EQ(statsOf<SpellStats>("Earth and Moon").third, ratio(8, 1));
}

// Every body of the roster: the profile of each CombatStats entry and both
// profiles of the DualStats and PhasedStats entries.
std::vector<CombatProfile> allBodies() {
  // A variant holds one alternative, so at most one of the three tests succeeds for an entry.
  // Spells and the summoner match none and add no body: 80 + 2 x 2 + 1 x 2 = 86.
  std::vector<CombatProfile> bodies;
  for (const auto& mini : allEntries()) {
    if (auto* combat = std::get_if<CombatStats>(&mini.mdStats)) bodies.push_back(combat->profile);
    if (auto* dual = std::get_if<DualStats>(&mini.mdStats)) {
      bodies.push_back(dual->first);
      bodies.push_back(dual->second);
    }
    if (auto* phased = std::get_if<PhasedStats>(&mini.mdStats)) {
      bodies.push_back(phased->first);
      bodies.push_back(phased->second);
    }
  }
  return bodies;
}

// Adds exact fractions, so no rounding can hide a small change. An absent figure counts as zero,
// which means a total cannot tell a missing figure from a stored zero; the presence counts in the
// other tests cover that.
Core::Rational sumOf(const std::vector<std::optional<Core::Rational>>& figures) {
  Core::Rational sum;
  for (const auto& figure : figures) sum += figure.value_or(Core::Rational());
  return sum;
}

// Totals of the stored figures: a single mistyped figure anywhere in the
// table changes one of them.
TEST(RosterTable, FigureTotals) {
  long cost = 0;
  // The optional itself is the key, so entries without a speed get a count of their own under
  // nullopt, which sorts before any speed.
  std::map<std::optional<Core::MoveSpeed>, long> speeds;
  std::map<Tag, long> traits;
  std::map<Core::Ability, long> abilities;
  for (const auto& mini : allEntries()) {
    cost += mini.mdCost;
    // Indexing a map creates a missing count as 0 before it is raised. A value that occurs nowhere
    // thus has no key, and the expected maps must leave it out.
    ++speeds[mini.mdSpeed];
    for (Tag trait : mini.mdTags) ++traits[trait];
    for (Core::Ability ability : mini.mdAbilities) ++abilities[ability];
  }
  EXPECT_EQ(cost, 334);
  using enum Tag;
  const std::map<Tag, long> expectedTraits = {
      {Melee, 55},     {Ranged, 67},  {Flying, 14},    {Tank, 33},     {Healer, 6},
      {Squad, 49},     {Armored, 55}, {Elemental, 48}, {Resistant, 10}, {Stealth, 5},
      {Unbound, 10},   {Fast, 13},    {Cycle, 22},     {AoE, 78},       {Poisonous, 7},
      {Spell, 12},     {OneTarget, 53}, {SiegeDamage, 8}};
  // Map equality compares the keys too, so a trait that turns up without being expected fails just
  // as a wrong count does.
  EXPECT_EQ(traits, expectedTraits);
  using enum Core::Ability;
  const std::map<Core::Ability, long> expectedAbilities = {
      {Haunt, 1}, {Dismounts, 1}, {Detect, 3},        {Fury, 2},  {Charge, 1},
      {Surge, 2}, {Possession, 2}, {PercentDamage, 1}, {Frost, 4}, {Vulnerable, 2},
      {EmeraldDream, 1}, {EarthAndMoon, 1}};
  EXPECT_EQ(abilities, expectedAbilities);
  using enum Core::MoveSpeed;
  // The counts sum to 96, one for each entry. The 14 under nullopt are the entries without a speed
  // counted in the variants test.
  const std::map<std::optional<Core::MoveSpeed>, long> expectedSpeeds = {
      {std::nullopt, 14}, {MSStationary, 1}, {MSSlow, 14},
      {MSMedium, 44},     {MSMedFast, 10},   {MSFast, 13}};
  EXPECT_EQ(speeds, expectedSpeeds);

  const auto bodies = allBodies();
  // Stops the test if the number of bodies is off, since the sums below would then fail without
  // showing the cause.
  ASSERT_EQ(bodies.size(), 86u);
  long health = 0, damage = 0, healing = 0;
  std::vector<std::optional<Core::Rational>> dps, atkSpeed, range;
  for (const auto& body : bodies) {
    health += body.cpHealth;
    damage += body.cpDamage;
    healing += body.cpHealing.value_or(0);
    dps.push_back(body.cpDPS);
    atkSpeed.push_back(body.cpAtkSpeed);
    range.push_back(body.cpRange);
  }
  EXPECT_EQ(health, 71624);
  EXPECT_EQ(damage, 13193);
  EXPECT_EQ(healing, 548);
  EXPECT_EQ(sumOf(dps), ratio(402086, 75));
  EXPECT_EQ(sumOf(atkSpeed), ratio(787, 5));
  // The three rational totals keep their lowest terms: 497/2 is 248.5 as an exact value.
  EXPECT_EQ(sumOf(range), ratio(497, 2));

  long spellFirst = 0, spellSecond = 0;
  std::vector<std::optional<Core::Rational>> third, fourth, fifth;
  for (const auto& mini : allEntries()) {
    if (auto* spell = std::get_if<SpellStats>(&mini.mdStats)) {
      spellFirst += spell->first.value_or(0);
      spellSecond += spell->second.value_or(0);
      third.push_back(spell->third);
      fourth.push_back(spell->fourth);
      fifth.push_back(spell->fifth);
    }
  }
  EXPECT_EQ(spellFirst, 1505);
  // Equal to the second figure of Holy Nova, the one spell that has it.
  EXPECT_EQ(spellSecond, 280);
  // Two spells have a third figure: 1 for Blizzard and 8 for Earth and Moon.
  EXPECT_EQ(sumOf(third), 9);
  EXPECT_EQ(sumOf(fourth), 45);
  EXPECT_EQ(sumOf(fifth), 24);

  // No total above includes the split attacks, so this one is compared in full. The other, of
  // Chimaera, is compared in StoredFiguresReadBackUnchanged.
  EXPECT_EQ(*statsOf<CombatStats>("Thrall").split,
            (SplitAttack{SplitBehaviour::Alternating, "Axe", 180, ratio(1, 1), "Lightning", 125,
                         ratio(147, 2)}));
}

TEST(RosterTable, CostsPerKind) {
  // Runs over the collectable minis, because the two non-collectables cost 0 and would fall below
  // either limit.
  for (const auto& mini : allMinis()) {
    int low = mini.mdType == MiniType::Leader ? 2 : 1;
    EXPECT_GE(mini.mdCost, low) << mini.mdName;
    EXPECT_LE(mini.mdCost, 6) << mini.mdName;
  }
  EXPECT_EQ(std::count_if(leaders().begin(), leaders().end(),
                          [](const MiniData& m) { return m.mdCost < 3; }),
            1);
}

TEST(RosterTable, TroopsByFactionThenCostDescendingThenName) {
  // The faction order of the troop list. Undead stands before Blackrock here, so the position in
  // this vector has to be used and not the order of another table.
  const std::vector<Tag> order = {Tag::Alliance,  Tag::Horde, Tag::Undead,
                                  Tag::Blackrock, Tag::Beast, Tag::Cenarion};
  auto rank = [&](const MiniData& m) {
    // The first faction decides the block. A faction missing from the vector would get rank 6 and
    // sort behind the others.
    return std::find(order.begin(), order.end(), m.mdFactions.front()) - order.begin();
  };
  const auto& list = troops();
  for (std::size_t i = 1; i < list.size(); ++i) {
    const MiniData& a = list[i - 1];
    const MiniData& b = list[i];
    // Negating the cost turns descending into ascending order, so one tuple comparison covers the
    // three keys. Costs 5 and 4 become -5 and -4, which puts the 5 first; equal costs fall back to
    // the name.
    auto key = [&](const MiniData& m) { return std::make_tuple(rank(m), -m.mdCost, m.mdName); };
    // Strictly less, so two neighbours with the same key fail too. As the order is transitive,
    // checking neighbours is enough to prove the whole list sorted.
    EXPECT_LT(key(a), key(b)) << a.mdName << " before " << b.mdName;
  }
  EXPECT_EQ(list.front().mdName, "Footmen");
  EXPECT_EQ(list.back().mdName, "Treant");
  // The gaps between the starts are the block sizes 13, 12, 12, 13, 11 and, up to 70, 9. They
  // match the troop counts per faction above.
  const std::vector<std::pair<std::size_t, Tag>> blockStarts = {
      {0, Tag::Alliance},   {13, Tag::Horde}, {25, Tag::Undead},
      {37, Tag::Blackrock}, {50, Tag::Beast}, {61, Tag::Cenarion}};
  for (const auto& [index, faction] : blockStarts)
    EXPECT_EQ(list[index].mdFactions.front(), faction);
}

TEST(RosterTable, LeaderOrder) {
  // Compares the whole sequence, so moving a leader fails even when no entry changes.
  EXPECT_EQ(namesOf(leaders()), (std::vector<std::string>{"Tirion Fordring",
                                                          "Maiev Shadowsong",
                                                          "Jaina Proudmoore",
                                                          "Malfurion Stormrage",
                                                          "Arthas Menethil",
                                                          "Cairne Bloodhoof",
                                                          "Sneed",
                                                          "Grommash Hellscream",
                                                          "Thrall",
                                                          "Sylvanas Windrunner",
                                                          "Orgrim Doomhammer",
                                                          "Baron Rivendare",
                                                          "Bloodmage Thalnos",
                                                          "Anub'arak",
                                                          "Rend Blackhand",
                                                          "General Drakkisath",
                                                          "Ragnaros",
                                                          "Emperor Thaurissan",
                                                          "Hogger",
                                                          "Old Murk-Eye",
                                                          "Charlga Razorflank",
                                                          "Cenarius",
                                                          "Onu, Ancient of Lore",
                                                          "Ysera the Dreamer"}));
}

// Spot checks of single entries, with fractions such as 177/25 that must come back exactly. They
// complement the totals, where two opposite errors could cancel out.
TEST(RosterTable, StoredFiguresReadBackUnchanged) {
  EXPECT_EQ(profileOf("Grommash Hellscream").cpDPS, ratio(846, 5));
  EXPECT_EQ(profileOf("Tirion Fordring").cpDPS, ratio(2, 3));
  EXPECT_EQ(profileOf("Charlga Razorflank").cpDamage, 6);
  EXPECT_EQ(profileOf("Charlga Razorflank").cpAtkSpeed, ratio(1, 4));
  EXPECT_EQ(profileOf("Onu, Ancient of Lore").cpHealth, 4660);
  EXPECT_EQ(profileOf("Prowler").cpDPS, ratio(722, 5));
  EXPECT_EQ(profileOf("Angry Chickens").cpAtkSpeed, ratio(1, 1));
  EXPECT_EQ(profileOf("Harvest Golem").cpDPS, ratio(7, 1));
  EXPECT_EQ(profileOf("S.A.F.E. Pilot").cpDPS, ratio(177, 25));
  EXPECT_EQ(profileOf("Goblin Sapper").cpDamage, 450);
  EXPECT_FALSE(profileOf("Goblin Sapper").cpDPS);
  // Compares whole profiles, so the two entries must be changed together.
  EXPECT_EQ(profileOf("Emerald Whelp"), profileOf("Whelp Eggs"));
  EXPECT_EQ(profileOf("Emerald Drake").cpAtkSpeed, ratio(12, 1));
  EXPECT_EQ(profileOf("Skeleton Party").cpRange, ratio(7, 1));
  EXPECT_FALSE(profileOf("Skeletons").cpRange);
  EXPECT_EQ(*statsOf<CombatStats>("Chimaera").split,
            (SplitAttack{SplitBehaviour::Simultaneous, "Left", 150, ratio(1, 2), "Right", 130,
                         ratio(13, 2)}));
  EXPECT_EQ(statsOf<CombatStats>("Thrall").split->saBehaviour, SplitBehaviour::Alternating);
  EXPECT_EQ(statsOf<PhasedStats>("Rend Blackhand").firstLabel, "Gyth (Rend riding)");
  // Ties the summoner to the non-collectable list: renaming or reordering one side without the
  // other fails here.
  EXPECT_EQ(statsOf<SummonerStats>("Ysera the Dreamer").summoned, namesOf(nonCollectables()));
}

}  // namespace
