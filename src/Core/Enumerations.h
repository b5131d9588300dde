/*
 * Pairs each enumeration with an EnumInfo specialisation, from which the templates of Core/Enum.h
 * take what they need. An enumerator's number, counted from 0, is its index in names, and the size
 * of names sets the upper bound for toEnum, succ and maxBound. Enumerators and names must
 * therefore agree in order and number. typeName and origin go into the errors thrown when a step
 * or an index leaves the range.
 */
#pragma once

// The closed enumerations of the game vocabulary, each with its table of
// members for the shared enumeration operations (Core/Enum.h).

#include <array>
#include <cstdint>
#include <string_view>

#include "Core/Enum.h"

namespace Core {

// The position selects the price in epicCoreGoldValue: 1000 for ECDailyOffers, 1500 for
// ECStoreExchange.
enum class EpicCoreBaseline : std::uint8_t { ECDailyOffers, ECStoreExchange };
template <>
struct EnumInfo<EpicCoreBaseline> {
  static constexpr std::string_view typeName = "EpicCoreBaseline";
  static constexpr std::array<std::string_view, 2> names = {
      "ECDailyOffers", "ECStoreExchange"};
  static constexpr bool enumerable = true;
  // Inline gives one shared object to all sources that include the header. The two numbers are
  // fixed report text and do not follow positions in this header: stopReport prints them as
  // "src\Core\Defaults:113:39 in Core.Defaults".
  static inline const Origin origin{"src\\Core\\Defaults", 113, 39};
};

// Indexes the troop and leader choice tables in Core/Defaults.cpp; a new member needs a price in
// both.
enum class GRIDRarity : std::uint8_t { GRIDCommon, GRIDUncommon, GRIDRare, GRIDEpic };
template <>
struct EnumInfo<GRIDRarity> {
  static constexpr std::string_view typeName = "GRIDRarity";
  static constexpr std::array<std::string_view, 4> names = {
      "GRIDCommon", "GRIDUncommon", "GRIDRare", "GRIDEpic"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Defaults", 145, 39};
};

// enumFrom(MSMedium) runs over positions 2, 3 and 4; succ(MSFast) throws because 4 is the last
// index.
enum class MoveSpeed : std::uint8_t { MSStationary, MSSlow, MSMedium, MSMedFast, MSFast };
template <>
struct EnumInfo<MoveSpeed> {
  static constexpr std::string_view typeName = "MoveSpeed";
  static constexpr std::array<std::string_view, 5> names = {
      "MSStationary", "MSSlow", "MSMedium", "MSMedFast", "MSFast"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 208, 39};
};

// The first six members, positions 0 to 5, are the factions for which Core/Defaults.cpp enters
// tome weights.
enum class Tag : std::uint8_t {
  Alliance, Horde, Blackrock, Undead, Cenarion, Beast, Melee, Ranged, Flying, Tank, Healer,
  Siege, Squad, Armored, Elemental, Resistant, Stealth, Unbound, Miner, Fast, Cycle, AoE,
  Summoner, Poisonous, Spell, OneTarget, SiegeDamage
};
template <>
struct EnumInfo<Tag> {
  static constexpr std::string_view typeName = "Tag";
  // toEnum<Tag>(26) is SiegeDamage, while 27 fails with "toEnum{Tag}: tag (27) is outside of
  // enumeration's range (0,26)".
  static constexpr std::array<std::string_view, 27> names = {
      "Alliance", "Horde", "Blackrock", "Undead", "Cenarion", "Beast", "Melee", "Ranged",
      "Flying", "Tank", "Healer", "Siege", "Squad", "Armored", "Elemental", "Resistant",
      "Stealth", "Unbound", "Miner", "Fast", "Cycle", "AoE", "Summoner", "Poisonous", "Spell",
      "OneTarget", "SiegeDamage"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 284, 39};
};

enum class Ability : std::uint8_t {
  Bombard, Cannibalize, Bloodlust, Rebirth, Longshot, Haunt, Hook, Dismounts, Eclipse, Ambush,
  Nullify, Detect, Fury, Charge, Carrion, Hatching, Surge, MakGora, CheapShot, Possession,
  DeployStun, AttackStun, AttackRoot, PercentDamage, FieryWeaponEnchant, Frost, Revive,
  Vulnerable, BlastWave, Tranquility, Brambles, SafeArbor, Braze, EmeraldDream,
  SeedsOfProtection, EarthAndMoon, HealSquadmate
};
template <>
struct EnumInfo<Ability> {
  static constexpr std::string_view typeName = "Ability";
  // The size is written out: with fewer than 37 strings the array still compiles and its last
  // names are empty, while more than 37 do not compile.
  static constexpr std::array<std::string_view, 37> names = {
      "Bombard", "Cannibalize", "Bloodlust", "Rebirth", "Longshot", "Haunt", "Hook",
      "Dismounts", "Eclipse", "Ambush", "Nullify", "Detect", "Fury", "Charge", "Carrion",
      "Hatching", "Surge", "MakGora", "CheapShot", "Possession", "DeployStun", "AttackStun",
      "AttackRoot", "PercentDamage", "FieryWeaponEnchant", "Frost", "Revive", "Vulnerable",
      "BlastWave", "Tranquility", "Brambles", "SafeArbor", "Braze", "EmeraldDream",
      "SeedsOfProtection", "EarthAndMoon", "HealSquadmate"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 320, 39};
};

// The position indexes the page, tome experience and gem experience tables, so reordering the
// tiers would change prices without a compile error.
enum class TomeTier : std::uint8_t { Modest, Major, Mega, Mythic };
template <>
struct EnumInfo<TomeTier> {
  static constexpr std::string_view typeName = "TomeTier";
  static constexpr std::array<std::string_view, 4> names = {
      "Modest", "Major", "Mega", "Mythic"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 337, 39};
};

// enumFromThen(Diamond, Gold) steps by -1 down to Bronze: positions 3, 2, 1, 0.
enum class SlotTier : std::uint8_t { Bronze, Silver, Gold, Diamond };
template <>
struct EnumInfo<SlotTier> {
  static constexpr std::string_view typeName = "SlotTier";
  static constexpr std::array<std::string_view, 4> names = {
      "Bronze", "Silver", "Gold", "Diamond"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 537, 39};
};

enum class SlotGroup : std::uint8_t { LeaderSlot, TopSlot, BottomSlot };
template <>
struct EnumInfo<SlotGroup> {
  static constexpr std::string_view typeName = "SlotGroup";
  static constexpr std::array<std::string_view, 3> names = {
      "LeaderSlot", "TopSlot", "BottomSlot"};
  static constexpr bool enumerable = true;
  static inline const Origin origin{"src\\Core\\Types", 546, 39};
};

// Ordered and printable, but not enumerable.
enum class UnlockMode : std::uint8_t { AnyParent, AllParents };
// No origin is needed: only functions constrained by Enumerable read it, and the false flag below
// keeps those from compiling for this type. enumName and showsPrec still work, as they ask only
// for typeName and names.
template <>
struct EnumInfo<UnlockMode> {
  static constexpr std::string_view typeName = "UnlockMode";
  static constexpr std::array<std::string_view, 2> names = {"AnyParent", "AllParents"};
  static constexpr bool enumerable = false;
};

}  // namespace Core
