/*
 * Compares the text that show and showsPrec give for roster values with literal strings in the
 * notation of Haskell's derived Show. Values come from the real roster through the lookup helpers,
 * or are built by hand where no entry has the needed shape. The same values are then shown at
 * precedence 0, 10 and 11, since from 11 upwards a constructor with arguments must be enclosed in
 * parentheses. The expected strings hold stored figures as well as layout, so a change to a roster
 * entry used here needs its string changed too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Rational.h"
#include "Core/Show.h"
#include "DomainKnowledge/RosterTypes.h"
#include "RosterLookup.h"

namespace {

using namespace DomainKnowledge;
using Core::ratio;
using Core::show;
using RosterLookup::entryNamed;
using RosterLookup::profileOf;
using RosterLookup::statsOf;

// Starts from an empty string because showsPrec appends to its third argument, so the result holds
// the shown value and nothing else. Precedence 11 is the level of a constructor argument, 0 that
// of a value standing alone.
std::string showAt(int prec, const auto& value) {
  std::string out;
  showsPrec(prec, value, out);
  return out;
}

// Dereferences the optional split without a check, so Thrall must stay a CombatStats entry that
// holds a split attack.
const SplitAttack& thrallSplit() { return *statsOf<CombatStats>("Thrall").split; }

TEST(RosterShow, CombatRecordsOfTheRoster) {
  // A copy, so that clearing the two optional rates leaves the roster entry as it is for the other
  // checks.
  SplitAttack withoutDps = thrallSplit();
  withoutDps.saLeftDPS.reset();
  withoutDps.saRightDPS.reset();
  EXPECT_EQ(show(thrallSplit()),
            "SplitAttack {saBehaviour = Alternating, saLeftLabel = \"Axe\", saLeftDmg = 180, "
            "saLeftDPS = Just (1 % 1), saRightLabel = \"Lightning\", saRightDmg = 125, "
            "saRightDPS = Just (147 % 2)}");
  EXPECT_EQ(show(withoutDps),
            "SplitAttack {saBehaviour = Alternating, saLeftLabel = \"Axe\", saLeftDmg = 180, "
            "saLeftDPS = Nothing, saRightLabel = \"Lightning\", saRightDmg = 125, "
            "saRightDPS = Nothing}");
  EXPECT_EQ(show(profileOf("Thrall")),
            "CombatProfile {cpHealth = 1500, cpDamage = 180, cpDPS = Just (1 % 1), "
            "cpAtkSpeed = Just (9 % 5), cpRange = Just (8 % 1), cpHealing = Nothing}");
  // A ratio is an operator expression and gets parentheses as the argument of Just, while the
  // whole number 160 does not: Just (2 % 3) beside Just 160.
  EXPECT_EQ(show(profileOf("Tirion Fordring")),
            "CombatProfile {cpHealth = 700, cpDamage = 120, cpDPS = Just (2 % 3), "
            "cpAtkSpeed = Just (9 % 5), cpRange = Nothing, cpHealing = Just 160}");
  // Zero and absent must stay apart in the text: a damage of 0 prints as a plain figure, an empty
  // optional as Nothing.
  EXPECT_EQ(show(profileOf("Banshee")),
            "CombatProfile {cpHealth = 230, cpDamage = 0, cpDPS = Nothing, "
            "cpAtkSpeed = Nothing, cpRange = Nothing, cpHealing = Nothing}");
}

TEST(RosterShow, EntriesOfEveryStatsVariant) {
  // At least one entry for each of the five stats variants. Sylvanas Windrunner is a second
  // CombatStats case, taken for its two factions and two abilities. The stats constructors print
  // their parts by position without field names, so the final Nothing of Footmen is the missing
  // split attack, and the Nothing in Blizzard is its second figure.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Footmen",
       "MiniData {mdName = \"Footmen\", mdFactions = [Alliance], mdType = Troop, mdCost = 5, "
       "mdCollectable = True, mdSpeed = Just MSSlow, mdTags = fromList "
       "[Melee,Ranged,Tank,Squad,Armored,OneTarget], mdAbilities = fromList [], mdStats = "
       "CombatStats (CombatProfile {cpHealth = 800, cpDamage = 70, cpDPS = Just (219 % 5), "
       "cpAtkSpeed = Just (8 % 5), cpRange = Nothing, cpHealing = Nothing}) Nothing}"},
      {"Blizzard",
       "MiniData {mdName = \"Blizzard\", mdFactions = [Alliance], mdType = Troop, mdCost = 4, "
       "mdCollectable = True, mdSpeed = Nothing, mdTags = fromList [Armored,Elemental,AoE,Spell], "
       "mdAbilities = fromList [Frost], mdStats = SpellStats (Just 500) Nothing (Just (1 % 1)) "
       "(Just (4 % 1)) (Just (5 % 1))}"},
      {"Mountaineer",
       "MiniData {mdName = \"Mountaineer\", mdFactions = [Alliance], mdType = Troop, mdCost = 5, "
       "mdCollectable = True, mdSpeed = Just MSMedium, mdTags = fromList "
       "[Melee,Ranged,Tank,Healer,Squad,OneTarget], mdAbilities = fromList [], mdStats = "
       "DualStats \"Dwarf\" (CombatProfile {cpHealth = 300, cpDamage = 170, cpDPS = Just (607 % "
       "5), cpAtkSpeed = Just (7 % 5), cpRange = Just (17 % 2), cpHealing = Nothing}) \"Bear\" "
       "(CombatProfile {cpHealth = 1400, cpDamage = 110, cpDPS = Just (611 % 10), cpAtkSpeed = "
       "Just (9 % 5), cpRange = Nothing, cpHealing = Nothing})}"},
      {"Rend Blackhand",
       "MiniData {mdName = \"Rend Blackhand\", mdFactions = [Blackrock], mdType = Leader, mdCost "
       "= 6, mdCollectable = True, mdSpeed = Nothing, mdTags = fromList "
       "[Melee,Flying,Squad,Armored,Elemental,AoE], mdAbilities = fromList [Dismounts], mdStats = "
       "PhasedStats \"Gyth (Rend riding)\" (CombatProfile {cpHealth = 340, cpDamage = 320, cpDPS "
       "= Just (1333 % 10), cpAtkSpeed = Just (12 % 5), cpRange = Just (4 % 1), cpHealing = "
       "Nothing}) \"Rend (on foot)\" (CombatProfile {cpHealth = 1380, cpDamage = 140, cpDPS = "
       "Just (412 % 5), cpAtkSpeed = Just (17 % 10), cpRange = Just (4 % 1), cpHealing = "
       "Nothing})}"},
      {"Ysera the Dreamer",
       "MiniData {mdName = \"Ysera the Dreamer\", mdFactions = [Cenarion], mdType = Leader, "
       "mdCost = 3, mdCollectable = True, mdSpeed = Nothing, mdTags = fromList "
       "[Melee,Flying,Squad,Armored,Elemental,Resistant,Unbound,Cycle,AoE,Poisonous], "
       "mdAbilities = fromList [EmeraldDream], mdStats = SummonerStats [\"Emerald "
       "Whelp\",\"Emerald Drake\"]}"},
      {"Sylvanas Windrunner",
       "MiniData {mdName = \"Sylvanas Windrunner\", mdFactions = [Undead,Horde], mdType = "
       "Leader, mdCost = 6, mdCollectable = True, mdSpeed = Just MSMedium, mdTags = fromList "
       "[Ranged,Squad,Armored,Elemental,AoE], mdAbilities = fromList [Haunt,Possession], mdStats "
       "= CombatStats (CombatProfile {cpHealth = 500, cpDamage = 171, cpDPS = Just (263 % 2), "
       "cpAtkSpeed = Just (13 % 10), cpRange = Just (17 % 2), cpHealing = Nothing}) Nothing}"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(show(entryNamed(name)), expected);
    // Raising the outer precedence adds one pair of parentheses around the record and changes
    // nothing inside it, because the fields are shown at a level of their own.
    EXPECT_EQ(showAt(11, entryNamed(name)), "(" + expected + ")");
  }
}

TEST(RosterShow, StatsWithASplitAttackAndAtPrecedenceEleven) {
  // Three levels of nesting: the split record is an argument of Just, and that Just is an argument
  // of CombatStats, so each gets its own pair of parentheses.
  EXPECT_EQ(show(entryNamed("Thrall").mdStats),
            "CombatStats (CombatProfile {cpHealth = 1500, cpDamage = 180, cpDPS = Just (1 % 1), "
            "cpAtkSpeed = Just (9 % 5), cpRange = Just (8 % 1), cpHealing = Nothing}) (Just "
            "(SplitAttack {saBehaviour = Alternating, saLeftLabel = \"Axe\", saLeftDmg = 180, "
            "saLeftDPS = Just (1 % 1), saRightLabel = \"Lightning\", saRightDmg = 125, saRightDPS "
            "= Just (147 % 2)}))");
  // The constructor call is enclosed, but the list inside it is not, since brackets already
  // delimit a list.
  EXPECT_EQ(showAt(11, entryNamed("Ysera the Dreamer").mdStats),
            "(SummonerStats [\"Emerald Whelp\",\"Emerald Drake\"])");
  EXPECT_EQ(show(entryNamed("Blizzard").mdStats),
            "SpellStats (Just 500) Nothing (Just (1 % 1)) (Just (4 % 1)) (Just (5 % 1))");
  // Checks the start of the text alone: the apostrophe in the name is printed without an escape,
  // and the two factions follow as a list.
  EXPECT_TRUE(show(entryNamed("Anub'arak"))
                  .starts_with("MiniData {mdName = \"Anub'arak\", mdFactions = [Undead,Beast],"));
}

TEST(RosterShow, PrecedenceDecidesTheParentheses) {
  const SplitAttack& split = thrallSplit();
  // 10 and 11 are the two sides of the limit: a record at 10 still prints bare, at 11 it is
  // enclosed.
  EXPECT_EQ(showAt(10, split), show(split));
  EXPECT_EQ(showAt(11, split), "(" + show(split) + ")");
  EXPECT_EQ(showAt(11, profileOf("Banshee")), "(" + show(profileOf("Banshee")) + ")");
  // Constructors without arguments stay bare even at 11, as there is nothing to group.
  EXPECT_EQ(showAt(11, SplitBehaviour::Alternating), "Alternating");
  EXPECT_EQ(showAt(11, MiniType::Troop), "Troop");
  EXPECT_EQ(show(MiniType::Leader), "Leader");
  // Inside a record the stats are never enclosed.
  EXPECT_NE(showAt(11, entryNamed("Footmen")).find("mdStats = CombatStats (CombatProfile"),
            std::string::npos);
}

TEST(RosterShow, ValuesNoRosterEntryHolds) {
  // Edge figures: 65535 is the largest unsigned 16-bit value, the negative numerator needs
  // parentheses of its own inside the ratio, and a range of zero prints as 0 % 1. A healing of 0
  // is a present value, so it prints as Just 0 and not as Nothing.
  CombatProfile odd{65535, 0, ratio(-3, 4), std::nullopt, ratio(0, 1), 0};
  EXPECT_EQ(show(odd),
            "CombatProfile {cpHealth = 65535, cpDamage = 0, cpDPS = Just ((-3) % 4), "
            "cpAtkSpeed = Nothing, cpRange = Just (0 % 1), cpHealing = Just 0}");
  // The second label holds a quote and a backslash. Each gains a backslash when shown, and the C++
  // literal below doubles these again.
  SplitAttack labels{SplitBehaviour::Simultaneous, "", 1, std::nullopt, "a\"b\\c", 2, std::nullopt};
  EXPECT_EQ(show(labels),
            "SplitAttack {saBehaviour = Simultaneous, saLeftLabel = \"\", saLeftDmg = 1, "
            "saLeftDPS = Nothing, saRightLabel = \"a\\\"b\\\\c\", saRightDmg = 2, "
            "saRightDPS = Nothing}");
  // Default-constructed stats have their five figures absent, which prints as five times Nothing
  // and not as an empty constructor.
  EXPECT_EQ(show(MiniStats{SpellStats{}}), "SpellStats Nothing Nothing Nothing Nothing Nothing");
  EXPECT_EQ(show(MiniStats{SummonerStats{}}), "SummonerStats []");
  // The two bytes are the UTF-8 form of code point 233, which prints as one decimal escape. As a
  // digit follows, the empty escape \& must part them, or the text would read as code point 2331.
  // The literal is split for a like reason: a hex escape in C++ would take the 1 as one more hex
  // digit.
  EXPECT_EQ(show(MiniStats{SummonerStats{{"\xC3\xA9"
                                          "1"}}}),
            "SummonerStats [\"\\233\\&1\"]");
  // With the digit in front of the escape there is nothing to confuse, so no separator appears.
  EXPECT_EQ(show(MiniStats{SummonerStats{{"1\xC3\xA9"}}}), "SummonerStats [\"1\\233\"]");
  EXPECT_EQ(show(EnumSet<Core::Tag>{}), "fromList []");
  // A set prints as a call of fromList, so it follows the same rule as a constructor with an
  // argument.
  EXPECT_EQ(showAt(11, fromList({Core::Tag::Spell})), "(fromList [Spell])");
}

TEST(RosterShow, Lists) {
  std::string out;
  Core::showList(std::vector<MiniType>{MiniType::Leader, MiniType::Troop}, out);
  EXPECT_EQ(out, "[Leader,Troop]");
  // showList appends, so the buffer has to be emptied before the next list is written.
  out.clear();
  Core::showList(
      std::vector<SplitBehaviour>{SplitBehaviour::Simultaneous, SplitBehaviour::Alternating}, out);
  EXPECT_EQ(out, "[Simultaneous,Alternating]");
  out.clear();
  Core::showList(std::vector<SplitAttack>{thrallSplit(), thrallSplit()}, out);
  EXPECT_EQ(out, "[" + show(thrallSplit()) + "," + show(thrallSplit()) + "]");
  // The text already in the buffer must survive, which proves that an empty list adds its two
  // brackets and overwrites nothing.
  out = "prefix ";
  Core::showList(std::vector<MiniData>{}, out);
  EXPECT_EQ(out, "prefix []");
  const MiniData& footmen = entryNamed("Footmen");
  const MiniData& blizzard = entryNamed("Blizzard");
  // List elements are shown as if alone: records in a list get no parentheses, and the comma has
  // no space after it.
  EXPECT_EQ(show(std::vector<MiniData>{footmen, blizzard}),
            "[" + show(footmen) + "," + show(blizzard) + "]");
}

}  // namespace
