/*
 * Pins what equality means for roster data, from tag sets through combat profiles to whole
 * entries. Most tests copy a real entry found by name, change one thing in the copy and compare it
 * with the source, so they depend on that entry's present figures. Order matters in the faction
 * list but not in the tag set, and an absent figure differs from a zero.
 */
#include <gtest/gtest.h>

#include "Core/Rational.h"
#include "DomainKnowledge/RosterTypes.h"
#include "RosterLookup.h"

namespace {

using namespace DomainKnowledge;
using Core::ratio;
using Core::Tag;
using RosterLookup::entryNamed;
using RosterLookup::profileOf;

TEST(RosterEquality, TagSetsHoldDistinctValuesInDeclarationOrder) {
  // The repeated Ranged collapses, and iteration follows declaration order rather than insertion
  // order, so Melee comes first.
  EnumSet<Tag> set = fromList({Tag::Ranged, Tag::Melee, Tag::Ranged});
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(std::vector<Tag>(set.begin(), set.end()), (std::vector<Tag>{Tag::Melee, Tag::Ranged}));
  EXPECT_EQ(set, fromList({Tag::Melee, Tag::Ranged}));
  EXPECT_EQ(fromList<Tag>({}), fromList<Tag>({}));
  EXPECT_NE(fromList<Tag>({}), fromList({Tag::Melee}));
  EXPECT_NE(fromList({Tag::Melee}), fromList({Tag::Ranged}));
}

// Each copy below differs in a single field, so a field left out of the comparison makes exactly
// one of them equal to the source.
TEST(RosterEquality, EntriesCompareEveryField) {
  const MiniData& sylvanas = entryNamed("Sylvanas Windrunner");
  MiniData copy = sylvanas;
  EXPECT_EQ(copy, sylvanas);

  MiniData cost = sylvanas;
  cost.mdCost = 5;
  MiniData collectable = sylvanas;
  collectable.mdCollectable = false;
  MiniData factionOrder = sylvanas;
  // The same two factions in another order make a different entry.
  factionOrder.mdFactions = {Tag::Horde, Tag::Undead};
  MiniData nameCase = sylvanas;
  nameCase.mdName = "sylvanas windrunner";
  MiniData speed = sylvanas;
  speed.mdSpeed.reset();
  MiniData stats = sylvanas;
  // The change lies three levels down, inside the variant's profile, to show that comparison
  // reaches it.
  std::get<CombatStats>(stats.mdStats).profile.cpHealth = 501;
  for (const MiniData* changed : {&cost, &collectable, &factionOrder, &nameCase, &speed, &stats}) {
    EXPECT_FALSE(*changed == sylvanas) << changed->mdName;
    EXPECT_TRUE(*changed != sylvanas);
  }

  MiniData reordered = sylvanas;
  // The same tags listed in another order, which the set does not keep.
  reordered.mdTags = fromList({Tag::AoE, Tag::Elemental, Tag::Squad, Tag::Ranged, Tag::Armored});
  EXPECT_EQ(reordered, sylvanas);
}

TEST(RosterEquality, OptionalFiguresAbsentAndPresentDiffer) {
  CombatProfile noHealing = profileOf("Footmen");
  CombatProfile zeroHealing = noHealing;
  zeroHealing.cpHealing = 0;
  CombatProfile withRange = noHealing;
  withRange.cpRange = ratio(1, 1);
  EXPECT_NE(noHealing, zeroHealing);
  EXPECT_NE(noHealing, withRange);
  EXPECT_EQ(noHealing, profileOf("Footmen"));

  CombatProfile reduced = noHealing;
  // 438/10 and 219/5 are one value, so equality must not compare raw numerators and denominators.
  reduced.cpDPS = Core::Rational(438, 10);  // 219/5 built unreduced
  EXPECT_EQ(reduced, noHealing);
}

TEST(RosterEquality, StatsCompareTheVariantFirst) {
  const auto& mountaineer = std::get<DualStats>(entryNamed("Mountaineer").mdStats);
  MiniStats dual = mountaineer;
  // All four parts are the same as in the dual stats; only the variant's alternative differs, and
  // that alone must make them unequal.
  MiniStats phased = PhasedStats{mountaineer.firstLabel, mountaineer.first, mountaineer.secondLabel,
                                 mountaineer.second};
  EXPECT_NE(dual, phased);
  EXPECT_EQ(entryNamed("Mountaineer").mdStats, entryNamed("Mountaineer Bear").mdStats);

  // Labels compare with regard to case.
  MiniStats labelCase = DualStats{"dwarf", mountaineer.first, "Bear", mountaineer.second};
  EXPECT_NE(labelCase, dual);

  EXPECT_EQ(MiniStats{SpellStats{}}, MiniStats{SpellStats{}});
  SpellStats firstPresent;
  // Zero is a present value, so it differs from the absent default.
  firstPresent.first = 0;
  EXPECT_NE(MiniStats{SpellStats{}}, MiniStats{firstPresent});

  const MiniStats& thrall = entryNamed("Thrall").mdStats;
  // The profile is kept and only the optional second part is dropped, which shows that Thrall's
  // entry has one.
  MiniStats noSplit = CombatStats{std::get<CombatStats>(thrall).profile, std::nullopt};
  EXPECT_NE(noSplit, thrall);
}

}  // namespace
