// The built-in roster: every figure as the game states it, none derived
// from another. Each list is built once, on first use.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Core/Rational.h"
#include "Core/Types.h"
#include "DomainKnowledge/MiniRoster.h"

namespace DomainKnowledge {

namespace {

using enum Core::Tag;
using enum Core::Ability;
using enum Core::MoveSpeed;
using enum SplitBehaviour;

// Marks a figure, speed or split as absent. One constant fits them all because std::nullopt
// converts to any std::optional type. Absent is not the same as zero: "Banshee" has a damage of 0,
// which is present, but no damage per second.
constexpr std::nullopt_t none = std::nullopt;

// n/d as a present figure; reduced when built.
OptionalRational q(long numerator, long denominator = 1) {
  // Fractions keep the figures exact where a decimal literal would round: 1.4 is written q(7, 5),
  // 133.3 is q(1333, 10), and q(500, 3) has no finite decimal form at all. A whole number leaves
  // out the second argument, so q(2) is 2/1. The denominator must not be 0. The result is a
  // present value even for a numerator of 0, so a missing figure has to be written as none.
  return Core::ratio(numerator, denominator);
}

// Type and collectability are template arguments, fixed by the alias that a row calls, so a row
// cannot set them itself. The other parameters have concrete types because the rows pass bare
// braced lists: {Alliance} can become a vector and {Melee, Ranged} an initializer_list only when
// the parameter type is known, and a deduced parameter would reject them.
template <MiniType type, bool collectable>
MiniData entry(const char* name, std::vector<Core::Tag> factions, std::uint8_t cost,
               std::optional<Core::MoveSpeed> speed, std::initializer_list<Core::Tag> traits,
               std::initializer_list<Core::Ability> abilities, MiniStats stats) {
  // The values are positional and must follow the member order of MiniData, in which type and
  // collectable stand on either side of cost. fromList sorts the traits and abilities and drops
  // repeats, so their order in a row has no effect, and {} gives an empty set. The factions are
  // moved along as written, so "Sylvanas Windrunner" passes Undead before Horde.
  return MiniData{name, std::move(factions), type, cost, collectable, speed, fromList(traits),
                  fromList(abilities), std::move(stats)};
}

// name, factions, cost, speed, traits, abilities, stats
constexpr auto leader = &entry<MiniType::Leader, true>;
// Spells are entered through this alias too, so they have MiniType::Troop and count in troops(),
// totalTroops and the troop pools. What marks them is the Spell trait and the SpellStats
// alternative. A missing speed is no sure sign of a spell, because the leaders "Rend Blackhand"
// and "Ysera the Dreamer" have none either.
constexpr auto troop = &entry<MiniType::Troop, true>;
// A troop that only a summoner brings into play; it cannot be collected.
constexpr auto summoned = &entry<MiniType::Troop, false>;

// profile: health, damage, damage per second, attack speed, range, healing
MiniStats combat(CombatProfile profile) { return CombatStats{std::move(profile), none}; }

// split: behaviour, left label, damage, damage per second, right label, damage, damage per second
MiniStats combat(CombatProfile profile, SplitAttack split) {
  // The split is stored beside the profile and does not replace it. In both rows that use it the
  // left side repeats the damage and damage per second of the profile: "Thrall" has 180 and q(1)
  // in the profile and again under "Axe", while "Lightning" adds 125 and q(147, 2). The copies are
  // independent, so a change to one has to be made in the other by hand.
  return CombatStats{std::move(profile), std::move(split)};
}

// first label and profile, second label and profile
template <class TwoBodies>
MiniStats twoBodies(const char* firstLabel, CombatProfile first, const char* secondLabel,
                    CombatProfile second) {
  // TwoBodies appears in no parameter, so it cannot be deduced and the aliases below have to name
  // it. The struct then converts to MiniStats, where the alternative held is what records whether
  // a row used dual or phased.
  return TwoBodies{firstLabel, std::move(first), secondLabel, std::move(second)};
}

// Both bodies keep a full profile and no total is formed: for "Mountaineer" the health of 300 for
// the dwarf and 1400 for the bear stay separate, and code that wants 1700 has to add them.
constexpr auto dual = &twoBodies<DualStats>;
// The order of the two profiles carries meaning: "Rend Blackhand" has the riding profile first,
// with health 340, and the one on foot second, with 1380. Both have the same type, so swapped
// arguments would still compile.
constexpr auto phased = &twoBodies<PhasedStats>;

// Only names are stored; the figures of the summoned minis stand in nonCollectables(). Spelling is
// the one link between the two, so renaming "Emerald Whelp" or "Emerald Drake" means editing both
// places. A call needs exactly one pair of braces around the names: with a second pair, two
// literals would be taken as an iterator range for a single string.
MiniStats summoner(std::vector<std::string> names) { return SummonerStats{std::move(names)}; }

// There are no defaults, so each row fills all five slots and writes none for a figure the spell
// lacks. "Blizzard" gives 500, none, 1, 4, 5, while "Cheat Death" has only the last two. The slot
// is the figure's only identity, so a value moved by one place becomes a different figure. The
// first two must fit 16 bits: 70000 would be stored as 4464. The last three are exact rationals
// and go through q.
MiniStats spell(std::optional<std::uint16_t> first, std::optional<std::uint16_t> second,
                OptionalRational third, OptionalRational fourth, OptionalRational fifth) {
  return SpellStats{first, second, std::move(third), std::move(fourth), std::move(fifth)};
}

}  // namespace

// In runs by faction; within a run the leaders of that faction alone come
// first, then those that share it with a second faction.
const std::vector<MiniData>& leaders() {
  // A leader with two factions has one row only, and belongsTo finds it under both. The runs are
  // therefore not the faction pools: the Cenarion run has three rows, but leaderPoolSize gives 4
  // because "Malfurion Stormrage" stands in the Alliance run. A second row for the same leader
  // would count it twice. Nor does the first faction listed decide the run, as "Sylvanas
  // Windrunner" in the Horde run shows.
  static const std::vector<MiniData> list = {
      // Alliance
      leader("Tirion Fordring", {Alliance}, 4, MSMedium,
             {Melee, Ranged, Tank, Healer, Armored, AoE, OneTarget}, {},
             combat({700, 120, q(2, 3), q(9, 5), none, 160})),
      leader("Maiev Shadowsong", {Alliance}, 5, MSMedFast,
             {Melee, Ranged, Stealth, Unbound, AoE}, {},
             combat({744, 192, q(6, 5), q(4, 5), none, none})),
      leader("Jaina Proudmoore", {Alliance}, 3, MSMedium,
             {Ranged, Armored, Elemental, AoE}, {Frost},
             combat({250, 190, q(1357, 10), q(7, 5), q(17, 2), none})),
      leader("Malfurion Stormrage", {Alliance, Cenarion}, 4, MSMedium,
             {Ranged, Healer, Armored, Elemental, AoE, OneTarget}, {},
             combat({1116, 190, q(19, 2), q(2), none, none})),
      leader("Arthas Menethil", {Alliance, Undead}, 5, MSMedium,
             {Melee, Ranged, Armored, AoE, OneTarget}, {Frost},
             combat({1100, 185, q(37, 5), q(5, 2), none, none})),
      // Horde
      leader("Cairne Bloodhoof", {Horde}, 5, MSMedium,
             {Melee, Ranged, Tank, AoE}, {},
             combat({1700, 176, q(352, 5), q(5, 2), none, none})),
      leader("Sneed", {Horde}, 5, MSMedium,
             {Melee, Ranged, Tank, Squad, Armored, AoE, SiegeDamage}, {},
             combat({1352, 360, q(6), q(3), none, none})),
      leader("Grommash Hellscream", {Horde}, 4, MSMedium,
             {Melee, Ranged, Tank, AoE, OneTarget}, {},
             combat({1496, 220, q(846, 5), q(13, 10), none, none})),
      leader("Thrall", {Horde}, 4, MSMedium,
             {Melee, Ranged, Tank, Armored, Elemental, AoE, OneTarget}, {Detect},
             combat({1500, 180, q(1), q(9, 5), q(8), none},
                    {Alternating, "Axe", 180, q(1), "Lightning", 125, q(147, 2)})),
      leader("Sylvanas Windrunner", {Undead, Horde}, 6, MSMedium,
             {Ranged, Squad, Armored, Elemental, AoE}, {Haunt, Possession},
             combat({500, 171, q(263, 2), q(13, 10), q(17, 2), none})),
      leader("Orgrim Doomhammer", {Horde, Blackrock}, 3, MSMedium,
             {Melee, Ranged, Tank, AoE, OneTarget}, {},
             combat({1000, 190, q(19, 2), q(2), none, none})),
      // Undead
      leader("Baron Rivendare", {Undead}, 4, MSFast,
             {Melee, Ranged, Tank, Armored, Elemental, Fast, AoE, OneTarget}, {},
             combat({1040, 190, q(559, 5), q(17, 10), none, none})),
      leader("Bloodmage Thalnos", {Undead}, 4, MSSlow,
             {Ranged, Squad, Armored, Elemental, AoE}, {},
             combat({460, 150, q(1071, 10), q(7, 5), q(17, 2), none})),
      leader("Anub'arak", {Undead, Beast}, 6, MSSlow,
             {Melee, Ranged, Tank, Armored, AoE, OneTarget}, {},
             combat({1440, 100, q(1, 2), q(2), none, none})),
      // Blackrock
      leader("Rend Blackhand", {Blackrock}, 6, none,
             {Melee, Flying, Squad, Armored, Elemental, AoE}, {Dismounts},
             phased("Gyth (Rend riding)", {340, 320, q(1333, 10), q(12, 5), q(4), none},
                    "Rend (on foot)", {1380, 140, q(412, 5), q(17, 10), q(4), none})),
      leader("General Drakkisath", {Blackrock}, 5, MSSlow,
             {Melee, Ranged, Tank, Armored, Elemental, Resistant, AoE, OneTarget}, {},
             combat({1600, 300, q(500, 3), q(9, 5), none, none})),
      leader("Ragnaros", {Blackrock}, 5, MSStationary,
             {Melee, Ranged, Tank, Squad, Armored, Elemental, Resistant, AoE}, {},
             combat({1800, 150, q(3, 4), q(2), none, none})),
      leader("Emperor Thaurissan", {Blackrock}, 4, MSMedium,
             {Ranged, Tank, Squad, Armored, Elemental, AoE}, {},
             combat({1330, 85, q(327, 10), q(13, 5), q(7), none})),
      // Beast
      leader("Hogger", {Beast}, 4, MSMedFast,
             {Melee, Ranged, Tank, Squad, AoE}, {},
             combat({1120, 190, q(396, 5), q(12, 5), none, none})),
      leader("Old Murk-Eye", {Beast}, 4, MSFast,
             {Ranged, Squad, Armored, Elemental, Fast, AoE}, {},
             combat({160, 150, q(469, 5), q(8, 5), q(13, 2), none})),
      leader("Charlga Razorflank", {Beast}, 2, MSMedium,
             {Ranged, Cycle, AoE, OneTarget}, {PercentDamage},
             combat({416, 6, q(24), q(1, 4), q(17, 2), none})),
      // Cenarion
      leader("Cenarius", {Cenarion}, 5, MSMedium,
             {Ranged, Healer, Armored, Elemental, Resistant, AoE, OneTarget}, {},
             combat({600, 120, q(3, 4), q(8, 5), q(8), 28})),
      leader("Onu, Ancient of Lore", {Cenarion}, 5, MSSlow,
             {Melee, Ranged, Tank, Squad, AoE}, {Vulnerable},
             combat({4660, 190, q(19, 2), q(5, 2), none, none})),
      leader("Ysera the Dreamer", {Cenarion}, 3, none,
             {Melee, Flying, Squad, Armored, Elemental, Resistant, Unbound, Cycle, AoE, Poisonous}, {EmeraldDream},
             summoner({"Emerald Whelp", "Emerald Drake"})),
  };
  // The length of this list is the divisor in leaderTomeMultiplier, while its sum counts a shared
  // leader once per faction. With each faction weight and the leader weight at 1 the result is
  // 29/24, not 1. Adding a leader changes the multiplier for every set of weights that does not
  // happen to balance it out.
  return list;
}

// By faction; within a faction by cost, highest first, then by name.
const std::vector<MiniData>& troops() {
  // Nothing sorts the rows afterwards, and allMinis and the faction queries keep this order, so a
  // new troop has to be put in its place by hand. Each troop here has a single faction, so the
  // troop pools add up to the length of the list: 13 + 12 + 12 + 13 + 11 + 9 = 70.
  static const std::vector<MiniData> list = {
      // Alliance
      troop("Footmen", {Alliance}, 5, MSSlow,
            {Melee, Ranged, Tank, Squad, Armored, OneTarget}, {},
            combat({800, 70, q(219, 5), q(8, 5), none, none})),
      troop("Huntress", {Alliance}, 5, MSFast,
            {Ranged, Squad, Elemental, Resistant, Fast, AoE}, {},
            combat({350, 150, q(1071, 10), q(7, 5), q(15, 2), none})),
      troop("Mountaineer", {Alliance}, 5, MSMedium,
            {Melee, Ranged, Tank, Healer, Squad, OneTarget}, {},
            dual("Dwarf", {300, 170, q(607, 5), q(7, 5), q(17, 2), none},
                 "Bear", {1400, 110, q(611, 10), q(9, 5), none, none})),
      troop("Blizzard", {Alliance}, 4, none,
            {Armored, Elemental, AoE, Spell}, {Frost},
            spell(500, none, q(1), q(4), q(5))),
      troop("Harvest Golem", {Alliance}, 3, MSSlow,
            {Melee, Ranged, Tank, AoE, OneTarget}, {},
            combat({1480, 140, q(7), q(2), none, none})),
      troop("Holy Nova", {Alliance}, 3, none,
            {Armored, Elemental, AoE, Spell}, {},
            spell(150, 280, none, q(5), none)),
      troop("S.A.F.E. Pilot", {Alliance}, 3, MSMedium,
            {Ranged, Squad, Armored, Elemental, Unbound, AoE}, {},
            combat({210, 170, q(177, 25), q(12, 5), q(17, 2), none})),
      troop("Worgen", {Alliance}, 3, MSMedFast,
            {Melee, Ranged, Stealth, Unbound, AoE, OneTarget}, {},
            combat({340, 130, q(325, 2), q(4, 5), none, none})),
      troop("Gryphon Rider", {Alliance}, 2, MSMedFast,
            {Melee, Flying, Cycle, AoE, OneTarget}, {},
            combat({170, 160, q(291, 2), q(11, 10), q(5), none})),
      troop("Mountaineer Bear", {Alliance}, 2, MSMedium,
            {Melee, Ranged, Tank, Squad, OneTarget}, {},
            dual("Dwarf", {300, 170, q(607, 5), q(7, 5), q(17, 2), none},
                 "Bear", {1400, 110, q(611, 10), q(9, 5), none, none})),
      troop("Priestess", {Alliance}, 2, MSMedium,
            {Ranged, Healer, Armored, Elemental, Cycle, AoE, OneTarget}, {},
            combat({300, 35, q(149, 10), q(47, 20), none, 200})),
      troop("Arcane Blast", {Alliance}, 1, none,
            {Armored, Elemental, Cycle, AoE, Spell}, {},
            spell(75, none, none, q(5), none)),
      troop("Defias Bandits", {Alliance}, 1, MSMedFast,
            {Melee, Ranged, Squad, Stealth, Cycle, OneTarget}, {},
            combat({120, 30, q(167, 10), q(9, 5), none, none})),
      // Horde
      troop("Ogre Mage", {Horde}, 5, MSMedium,
            {Ranged, Squad, Armored, Elemental, AoE}, {},
            combat({650, 160, q(1143, 10), q(7, 5), q(8), none})),
      troop("Warsong Grunts", {Horde}, 5, MSMedium,
            {Melee, Ranged, Tank, Squad, Armored, OneTarget}, {Fury},
            combat({1720, 95, q(297, 5), q(8, 5), none, none})),
      troop("Frostwolf Shaman", {Horde}, 4, MSMedium,
            {Ranged, Healer, Armored, Elemental, AoE, OneTarget}, {},
            combat({480, 60, q(40), q(3, 2), q(8), 160})),
      troop("Stonehoof Tauren", {Horde}, 4, MSMedium,
            {Melee, Ranged, Tank, AoE, OneTarget}, {Charge},
            combat({1720, 150, q(833, 10), q(9, 5), none, none})),
      troop("Swole Troll", {Horde}, 4, MSSlow,
            {Tank, AoE, OneTarget, SiegeDamage}, {},
            combat({2600, 250, q(5, 2), q(2), none, none})),
      troop("Warsong Raider", {Horde}, 4, MSFast,
            {Melee, Ranged, Tank, Fast, AoE, OneTarget, SiegeDamage}, {},
            combat({1340, 180, q(1059, 10), q(17, 10), none, none})),
      troop("Darkspear Troll", {Horde}, 3, MSMedium,
            {Ranged, AoE, OneTarget}, {},
            combat({220, 190, q(1583, 10), q(6, 5), q(9), none})),
      troop("Execute", {Horde}, 3, none,
            {AoE, Spell}, {},
            spell(50, none, none, q(5), none)),
      troop("Bat Rider", {Horde}, 2, MSMedium,
            {Melee, Flying, Squad, Armored, Elemental, Cycle, AoE}, {},
            combat({170, 250, q(1), q(5, 2), q(13, 2), none})),
      troop("Chain Lightning", {Horde}, 2, none,
            {Armored, Elemental, Cycle, AoE, Spell}, {},
            spell(150, none, none, q(5), none)),
      troop("Goblin Sapper", {Horde}, 2, MSMedFast,
            {Squad, Cycle, OneTarget, SiegeDamage}, {},
            combat({120, 450, none, none, none, none})),
      troop("Witch Doctor", {Horde}, 2, MSMedium,
            {Ranged, Squad, Armored, Elemental, Cycle, AoE}, {},
            combat({300, 18, q(90), q(1, 5), q(7), none})),
      // Undead
      troop("Abomination", {Undead}, 6, MSSlow,
            {Melee, Ranged, Tank, Squad, AoE}, {},
            combat({3400, 170, q(17, 2), q(5, 2), none, none})),
      troop("Banshee", {Undead}, 4, MSMedFast,
            {Ranged, AoE, OneTarget}, {Possession},
            combat({230, 0, none, none, none, none})),
      troop("Gargoyle", {Undead}, 4, MSSlow,
            {Melee, Flying, Tank, Armored, AoE, OneTarget, SiegeDamage}, {},
            combat({1300, 250, q(1471, 10), q(17, 10), none, none})),
      troop("Headless Horseman", {Undead}, 4, MSFast,
            {Melee, Ranged, Squad, Armored, Elemental, Fast, AoE, Poisonous}, {},
            combat({1550, 200, q(400, 3), q(3, 2), none, none})),
      troop("Necromancer", {Undead}, 4, MSMedium,
            {Ranged, Armored, Elemental, AoE, OneTarget}, {},
            combat({400, 190, q(731, 5), q(13, 10), q(15, 2), none})),
      troop("Skeleton Party", {Undead}, 4, MSMedium,
            {Melee, Ranged, Squad, Armored, Elemental, Unbound, OneTarget}, {Frost},
            combat({200, 46, q(329, 10), q(7, 5), q(7), none})),
      troop("Cheat Death", {Undead}, 3, none,
            {AoE, Spell}, {},
            spell(none, none, none, q(5), q(5))),
      troop("Meat Wagon", {Undead}, 3, MSMedium,
            {Ranged, Squad, AoE, SiegeDamage}, {},
            combat({320, 210, q(7), q(3), q(11), none})),
      troop("Dire Batlings", {Undead}, 2, MSFast,
            {Melee, Flying, Squad, Fast, Cycle, OneTarget}, {Detect},
            combat({30, 48, q(2), q(6, 5), none, none})),
      troop("Ghoul", {Undead}, 2, MSMedium,
            {Melee, Ranged, Tank, Cycle, AoE, OneTarget}, {},
            combat({1040, 110, q(647, 10), q(17, 10), none, none})),
      troop("Plague Farmer", {Undead}, 2, MSMedium,
            {Ranged, Squad, Armored, Elemental, Cycle, AoE, Poisonous}, {},
            combat({250, 300, q(652, 5), q(23, 10), q(9), none})),
      troop("Skeletons", {Undead}, 2, MSMedium,
            {Melee, Ranged, Squad, Unbound, Cycle, OneTarget}, {},
            combat({200, 46, q(329, 10), q(7, 5), none, none})),
      // Blackrock
      troop("Core Hounds", {Blackrock}, 6, MSSlow,
            {Melee, Ranged, Tank, Squad, Elemental, Resistant, OneTarget}, {},
            combat({1600, 220, q(1), q(11, 5), none, none})),
      troop("Living Bomb", {Blackrock}, 6, none,
            {Squad, Armored, Elemental, AoE, Spell}, {},
            spell(200, none, none, q(6), none)),
      troop("Molten Giant", {Blackrock}, 6, MSMedium,
            {Melee, Ranged, Tank, Armored, AoE, OneTarget, SiegeDamage}, {},
            combat({3500, 230, q(426, 5), q(27, 10), none, none})),
      troop("Deep Breath", {Blackrock}, 4, none,
            {Squad, Armored, Elemental, AoE, Spell}, {},
            spell(160, none, none, none, none)),
      troop("Drake", {Blackrock}, 4, MSMedium,
            {Melee, Flying, Squad, Armored, Elemental, AoE}, {},
            combat({340, 320, q(1333, 10), q(12, 5), none, none})),
      troop("Fire Elemental", {Blackrock}, 4, MSMedium,
            {Melee, Ranged, Tank, Squad, Armored, Elemental, Resistant, AoE}, {},
            combat({1640, 120, q(667, 10), q(9, 5), none, none})),
      troop("Firehammer", {Blackrock}, 4, MSMedium,
            {Ranged, Armored, Elemental, AoE, OneTarget}, {Fury},
            combat({350, 140, q(1), q(7, 5), q(9), none})),
      troop("Flamewaker", {Blackrock}, 4, MSMedium,
            {Ranged, Squad, Armored, Elemental, AoE}, {},
            combat({460, 220, q(611, 5), q(9, 5), q(15, 2), none})),
      troop("Earth Elemental", {Blackrock}, 3, MSMedium,
            {Tank, Armored, Unbound, AoE, OneTarget, SiegeDamage}, {},
            combat({1175, 70, q(7, 2), q(2), none, none})),
      troop("Pyromancer", {Blackrock}, 3, MSSlow,
            {Ranged, Squad, Armored, Elemental, AoE}, {},
            combat({220, 170, q(1133, 10), q(3, 2), q(8), none})),
      troop("Whelp Eggs", {Blackrock}, 3, MSMedFast,
            {Melee, Flying, Squad, Armored, Elemental, Unbound, OneTarget}, {},
            combat({130, 110, q(611, 10), q(9, 5), q(7, 2), none})),
      troop("Dark Iron Miner", {Blackrock}, 2, MSMedium,
            {Melee, Ranged, Armored, Unbound, Cycle, AoE, OneTarget}, {},
            combat({540, 60, q(429, 10), q(7, 5), none, none})),
      troop("Smoke Bomb", {Blackrock}, 1, none,
            {Squad, Stealth, Cycle, AoE, Spell}, {},
            spell(none, none, none, q(5), q(8))),
      // Beast
      troop("Chimaera", {Beast}, 5, MSMedFast,
            {Melee, Flying, Squad, Armored, Elemental, AoE, Poisonous}, {},
            combat({460, 150, q(1, 2), q(3), q(7), none},
                   {Simultaneous, "Left", 150, q(1, 2), "Right", 130, q(13, 2)})),
      troop("Gnoll Brute", {Beast}, 3, MSMedium,
            {Melee, Ranged, Tank, Squad, AoE}, {},
            combat({1240, 130, q(13, 2), q(2), none, none})),
      troop("Harpies", {Beast}, 3, MSFast,
            {Melee, Flying, Squad, Fast, OneTarget}, {},
            combat({150, 140, q(1167, 10), q(6, 5), none, none})),
      troop("Polymorph", {Beast}, 3, none,
            {AoE, Spell}, {},
            spell(none, none, none, q(5), q(6))),
      troop("Prowler", {Beast}, 3, MSFast,
            {Melee, Ranged, Tank, Fast, AoE, OneTarget}, {},
            combat({840, 130, q(722, 5), q(9, 10), none, none})),
      troop("Angry Chickens", {Beast}, 2, MSFast,
            {Melee, Ranged, Squad, Fast, Cycle, OneTarget}, {},
            combat({25, 50, q(1, 2), q(1), none, none})),
      troop("Murloc Tidehunters", {Beast}, 2, MSFast,
            {Ranged, Squad, Fast, Cycle, OneTarget}, {},
            combat({80, 90, q(563, 10), q(8, 5), q(13, 2), none})),
      troop("Quilboar", {Beast}, 2, MSMedium,
            {Melee, Ranged, Tank, Elemental, Resistant, Unbound, Cycle, AoE, OneTarget}, {},
            combat({700, 70, q(389, 10), q(9, 5), none, none})),
      troop("Spiderlings", {Beast}, 2, MSFast,
            {Melee, Ranged, Squad, Armored, Elemental, Fast, Cycle, Poisonous, OneTarget}, {Vulnerable},
            combat({380, 40, q(667, 10), q(3, 5), none, none})),
      troop("Raptors", {Beast}, 1, MSFast,
            {Melee, Ranged, Squad, Fast, Cycle, OneTarget}, {},
            combat({350, 120, q(923, 10), q(13, 10), none, none})),
      troop("Vultures", {Beast}, 1, MSMedFast,
            {Melee, Flying, Squad, Cycle, OneTarget}, {},
            combat({25, 70, q(219, 5), q(8, 5), none, none})),
      // Cenarion
      troop("Ancient of War", {Cenarion}, 6, MSSlow,
            {Melee, Ranged, Tank, Armored, AoE, OneTarget}, {Surge},
            combat({850, 60, q(143, 5), q(21, 10), none, none})),
      troop("Earth and Moon", {Cenarion}, 5, none,
            {Squad, Armored, Elemental, AoE, Poisonous, Spell}, {},
            spell(40, none, q(8), none, none)),
      troop("Dryad", {Cenarion}, 4, MSFast,
            {Ranged, Armored, Fast, AoE, Poisonous, OneTarget}, {},
            combat({370, 175, q(547, 5), q(8, 5), q(8), none})),
      troop("Bog Beast", {Cenarion}, 3, MSSlow,
            {Melee, Ranged, Tank, Elemental, Resistant, AoE, OneTarget}, {},
            combat({1100, 165, q(33, 5), q(5, 2), none, none})),
      troop("Druid of the Claw", {Cenarion}, 3, MSMedium,
            {Ranged, Armored, Elemental, AoE, OneTarget}, {},
            combat({650, 200, q(87), q(23, 10), none, none})),
      troop("Eclipse", {Cenarion}, 3, none,
            {Squad, Armored, Elemental, AoE, Spell}, {EarthAndMoon},
            spell(180, none, none, none, none)),
      troop("Faerie Dragon", {Cenarion}, 3, MSMedium,
            {Melee, Flying, Armored, Elemental, Resistant, Stealth, AoE, OneTarget}, {Detect},
            combat({180, 200, q(1333, 10), q(3, 2), q(5), none})),
      troop("Moonkin", {Cenarion}, 3, MSMedium,
            {Ranged, Squad, Armored, Elemental, AoE}, {},
            combat({360, 140, q(933, 10), q(3, 2), q(8), none})),
      troop("Treant", {Cenarion}, 3, MSSlow,
            {Melee, Ranged, Squad, Armored, OneTarget}, {Surge},
            combat({225, 90, q(9, 2), q(2), none, none})),
  };
  // Together with the leaders this makes 24 + 70 = 94 minis, the divisor in genericTomeMultiplier.
  // The faction pools add up to 18 + 18 + 17 + 18 + 15 + 13 = 99, since five leaders count twice,
  // so weights of 1 throughout give 99/94.
  return list;
}

// The minis that "Ysera the Dreamer" summons, in the order she lists them.
const std::vector<MiniData>& nonCollectables() {
  // These two stay out of troops() because only minisForFaction filters on mdCollectable. Placed
  // there, they would still have MiniType::Troop and the Cenarion tag, so troopPoolSize for
  // Cenarion would rise from 9 to 11 and totalMinis from 94 to 96, which would shift the generic
  // multiplier.
  static const std::vector<MiniData> list = {
      // Cenarion
      summoned("Emerald Whelp", {Cenarion}, 0, MSMedium,
               {Melee, Flying, Elemental, AoE}, {},
               combat({130, 110, q(611, 10), q(9, 5), q(7, 2), none})),
      summoned("Emerald Drake", {Cenarion}, 0, MSMedium,
               {Melee, Flying, Elemental, AoE}, {},
               combat({340, 320, q(267, 10), q(12), none, none})),
  };
  // Of the views only allEntries takes these in, after the 94 others, which brings totalEntries to
  // 96.
  return list;
}

}  // namespace DomainKnowledge
